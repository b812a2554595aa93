#pragma once

// The encoder's last step, also run by squ-match after it reorders a
// picture's squares for the morph: new colours for squares whose places are
// settled, fitted to the picture as the show draws it, box-filtered.

#include "common/Raster.hpp"
#include "squares/Squ.hpp"

#include <vector>

namespace tools {

// Refits the colours to `target` (working size) as a least-squares fit of
// the box-filtered picture: a working pixel on an edge mixes the squares it
// shows, so the best colours depend on one another. Keeps the geometry, and
// never raises the box-filtered error; squares hidden everywhere keep their
// colour.
void refitColours(std::vector<Square>& squares, const Raster& target);

} // namespace tools
