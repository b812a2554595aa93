#pragma once

namespace sf {

// How vertices make primitives, in SFML 3's order.
enum class PrimitiveType { Points, Lines, LineStrip, Triangles, TriangleStrip, TriangleFan };

} // namespace sf
