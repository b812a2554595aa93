#pragma once

namespace Pi {

// π to the full precision of a double. The tools compute in double, and any
// shorter value would put the synthesizer's oscillators and the square
// rasteriser's corners off from the exact figures they are checked against;
// the show's single-precision code takes the float nearest it.
constexpr double value = 3.14159265358979323846;

} // namespace Pi
