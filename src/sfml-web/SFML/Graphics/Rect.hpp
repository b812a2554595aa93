#pragma once

#include <SFML/System/Vector2.hpp>

namespace sf {

// An axis-aligned rectangle: its top-left corner and its size.
template <typename T>
class Rect {
public:
    constexpr Rect() = default;
    constexpr Rect(Vector2<T> position, Vector2<T> size) : position(position), size(size) {}
    template <typename U>
    constexpr explicit operator Rect<U>() const
    {
        return Rect<U>(Vector2<U>(position), Vector2<U>(size));
    }

    Vector2<T> position{};
    Vector2<T> size{};
};

using IntRect = Rect<int>;

} // namespace sf
