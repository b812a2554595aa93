#pragma once

// Pairs the squares of two pictures for the morph: square k of the first
// picture slides, turns, grows and changes colour into square k of the
// second. The pairing is an assignment of least total cost (travel, size
// change, colour change and a little for moving far in the drawing order),
// solved exactly with the Hungarian method.

#include "squares/Squ.hpp"

#include <vector>

namespace tools {

struct MatchWeights {
    double travel = 1.0;  // per canvas pixel of centre movement
    double size = 0.5;    // per canvas pixel of side change
    double colour = 1.0;  // per unit of RGB distance (bytes)
    double order = 400.0; // per whole picture of drawing-order shift
};

// The cost of morphing `a` into `b`; rankA and rankB are the squares'
// positions in their drawing orders, as fractions 0..1.
double matchCost(const Square& a, double rankA, const Square& b, double rankB, const MatchWeights& weights);

// Least-cost assignment for a cost matrix of rows x columns (rows <= columns),
// stored row by row; returns for each row its column. Throws
// std::invalid_argument when rows > columns.
std::vector<int> solveAssignment(const std::vector<double>& cost, int rows, int columns);

// Reorders `to` so that to[k] is the partner of from[k] for every k below
// from.size(); squares of `to` left without a partner follow in their old
// order. Each partner's rotation is replaced by the equivalent one (a square
// repeats every quarter turn) whose angle lies nearest to its partner's, so
// the morph turns the short way. Throws std::invalid_argument when `to` has
// fewer squares than `from`.
std::vector<Square> matchForMorph(const std::vector<Square>& from, const std::vector<Square>& to,
                                  const MatchWeights& weights = {});

} // namespace tools
