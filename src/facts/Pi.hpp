#pragma once

namespace tools {

// π to the full precision of a double: the tools compute in double, and
// any shorter value would put the synthesizer's oscillators and the square
// rasteriser's corners off from the exact figures they are checked against.
constexpr double pi = 3.14159265358979323846;

} // namespace tools
