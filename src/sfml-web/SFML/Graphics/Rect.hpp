#pragma once

#include <SFML/System/Vector2.hpp>

namespace sf {

// An axis-aligned rectangle: its top-left corner and its size.
template <typename T>
class Rect {
public:
    Rect() : left(0), top(0), width(0), height(0) {}
    Rect(T left, T top, T width, T height) : left(left), top(top), width(width), height(height) {}
    Rect(const Vector2<T>& position, const Vector2<T>& size)
        : left(position.x), top(position.y), width(size.x), height(size.y)
    {
    }

    T left;
    T top;
    T width;
    T height;
};

using IntRect = Rect<int>;

} // namespace sf
