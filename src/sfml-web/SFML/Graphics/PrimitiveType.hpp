#pragma once

namespace sf {

// How vertices make primitives, in SFML 2.5's order.
enum PrimitiveType { Points, Lines, LineStrip, Triangles, TriangleStrip, TriangleFan, Quads };

} // namespace sf
