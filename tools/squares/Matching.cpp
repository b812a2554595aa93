/*
 * Pairs the squares of one picture with those of another so that the summed cost of all pairs is
 * as low as possible. matchForMorph() fills a cost matrix through matchCost(), has
 * solveAssignment() pick a distinct partner for every square of `from`, and returns the squares of
 * `to` reordered to follow that pairing. Squares of `to` left without a partner go to the end.
 */
#include "squares/Matching.hpp"

#include <cmath>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tools {

// Distances enter in their raw units (canvas units, byte colour steps, rank fractions), so the
// weights also set the exchange rate between them. Rotation is not charged; matchForMorph()
// settles it once the pairs are known.
double matchCost(const Square& a, double rankA, const Square& b, double rankB, const MatchWeights& weights)
{
    const double travel = std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
    const double size = std::abs(static_cast<double>(a.size - b.size));
    const double colour = std::sqrt(
        static_cast<double>((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)));
    return weights.travel * travel + weights.size * size + weights.colour * colour +
           weights.order * std::abs(rankA - rankB);
}

// Inserts one row at a time and lets earlier rows switch columns when that is cheaper overall.
// With costs {1, 2} and {1, 5}, row 0 first takes column 0; row 1 then pushes it to column 1, for
// a total of 2 + 1 = 3 instead of 1 + 5 = 6. Costs must be finite, or the scan may find no next
// column.
std::vector<int> solveAssignment(const std::vector<double>& cost, int rows, int columns)
{
    if (rows > columns)
        throw std::invalid_argument("the assignment needs at least as many columns as rows");
    if (cost.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns))
        throw std::invalid_argument("the cost matrix has the wrong size");
    // Shortest augmenting paths with row and column potentials (1-based inside).
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> u(static_cast<std::size_t>(rows) + 1, 0.0), v(static_cast<std::size_t>(columns) + 1, 0.0);
    std::vector<int> rowOfColumn(static_cast<std::size_t>(columns) + 1, 0),
        way(static_cast<std::size_t>(columns) + 1, 0);
    std::vector<double> minv(static_cast<std::size_t>(columns) + 1);
    std::vector<char> used(static_cast<std::size_t>(columns) + 1);
    for (int i = 1; i <= rows; ++i) {
        rowOfColumn[0] = i;
        int j0 = 0;
        std::fill(minv.begin(), minv.end(), inf);
        std::fill(used.begin(), used.end(), 0);
        do {
            used[static_cast<std::size_t>(j0)] = 1;
            const int i0 = rowOfColumn[static_cast<std::size_t>(j0)];
            double delta = inf;
            int j1 = 0;
            const double* row = &cost[static_cast<std::size_t>(i0 - 1) * static_cast<std::size_t>(columns)];
            const double ui0 = u[static_cast<std::size_t>(i0)];
            for (int j = 1; j <= columns; ++j) {
                if (used[static_cast<std::size_t>(j)])
                    continue;
                // Reduced cost of reaching column j from row i0. minv keeps the cheapest reach so
                // far, and way the column it came from.
                const double current = row[j - 1] - ui0 - v[static_cast<std::size_t>(j)];
                if (current < minv[static_cast<std::size_t>(j)]) {
                    minv[static_cast<std::size_t>(j)] = current;
                    way[static_cast<std::size_t>(j)] = j0;
                }
                if (minv[static_cast<std::size_t>(j)] < delta) {
                    delta = minv[static_cast<std::size_t>(j)];
                    j1 = j;
                }
            }
            // Shifting the potentials by delta keeps the reduced costs of matched pairs at zero
            // and brings column j1 to zero as well, so the path can go on through it.
            for (int j = 0; j <= columns; ++j) {
                if (used[static_cast<std::size_t>(j)]) {
                    u[static_cast<std::size_t>(rowOfColumn[static_cast<std::size_t>(j)])] += delta;
                    v[static_cast<std::size_t>(j)] -= delta;
                } else {
                    minv[static_cast<std::size_t>(j)] -= delta;
                }
            }
            j0 = j1;
        } while (rowOfColumn[static_cast<std::size_t>(j0)] != 0);
        // A free column was reached: walk back along way, handing each column the row of its
        // predecessor, until column 0 passes on the new row.
        do {
            const int j1 = way[static_cast<std::size_t>(j0)];
            rowOfColumn[static_cast<std::size_t>(j0)] = rowOfColumn[static_cast<std::size_t>(j1)];
            j0 = j1;
        } while (j0 != 0);
    }
    std::vector<int> columnOfRow(static_cast<std::size_t>(rows), -1);
    for (int j = 1; j <= columns; ++j)
        if (rowOfColumn[static_cast<std::size_t>(j)] != 0)
            columnOfRow[static_cast<std::size_t>(rowOfColumn[static_cast<std::size_t>(j)] - 1)] = j - 1;
    return columnOfRow;
}

std::vector<Square> matchForMorph(const std::vector<Square>& from, const std::vector<Square>& to,
                                  const MatchWeights& weights)
{
    if (to.size() < from.size())
        throw std::invalid_argument("the second picture needs at least as many squares as the first (" +
                                    std::to_string(to.size()) + " < " + std::to_string(from.size()) + ")");
    const int rows = static_cast<int>(from.size());
    const int columns = static_cast<int>(to.size());
    std::vector<double> cost(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    // Ranks run from 0 to 1 in both lists, so lists of different length compare by relative place:
    // three squares get 0, 0.5 and 1. A single square gets 0, which avoids dividing by zero.
    const double rowScale = rows > 1 ? 1.0 / (rows - 1) : 0.0;
    const double columnScale = columns > 1 ? 1.0 / (columns - 1) : 0.0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            cost[static_cast<std::size_t>(i) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(j)] =
                matchCost(from[static_cast<std::size_t>(i)], i * rowScale, to[static_cast<std::size_t>(j)],
                          j * columnScale, weights);
    const std::vector<int> partner = solveAssignment(cost, rows, columns);

    std::vector<Square> result;
    result.reserve(to.size());
    std::vector<char> taken(to.size(), 0);
    // result[i] is the partner of from[i]; callers can pair the two lists by index.
    for (int i = 0; i < rows; ++i) {
        Square q = to[static_cast<std::size_t>(partner[static_cast<std::size_t>(i)])];
        taken[static_cast<std::size_t>(partner[static_cast<std::size_t>(i)])] = 1;
        const double target = rotationDegrees(from[static_cast<std::size_t>(i)].rotation);
        int bestRotation = q.rotation;
        double bestTurn = std::numeric_limits<double>::infinity();
        // A square looks the same after a quarter turn, so of the four equal rotations the one
        // closest in degrees to the starting square is kept. On a tie the earliest tried stays.
        for (int quarter = 0; quarter < 4; ++quarter) {
            const int r = (q.rotation + quarter * (SquFormat::rotationSteps / 4)) % SquFormat::rotationSteps;
            const double turn = std::abs(rotationDegrees(r) - target);
            if (turn < bestTurn) {
                bestTurn = turn;
                bestRotation = r;
            }
        }
        q.rotation = bestRotation;
        result.push_back(q);
    }
    // The extra squares keep their own rotation and their relative order in `to`.
    for (std::size_t j = 0; j < to.size(); ++j)
        if (!taken[j])
            result.push_back(to[j]);
    return result;
}

} // namespace tools
