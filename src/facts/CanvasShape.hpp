#pragma once

// The canvas every flat picture of the show is laid out on, square pictures
// and painted sources alike: 1920 x 1080 units (a unit is a pixel of a
// 1080p picture), x to the right and y down from the top-left corner. No GL,
// no SFML: the content tools include it too.
namespace Canvas {

constexpr int widthUnits = 1920;
constexpr int heightUnits = 1080;
constexpr float width = static_cast<float>(widthUnits);
constexpr float height = static_cast<float>(heightUnits);
// The picture keeps this shape (16:9) in any window, with bars if need be.
constexpr float ratio = width / height;

} // namespace Canvas
