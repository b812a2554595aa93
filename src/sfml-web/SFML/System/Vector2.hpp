/*
 * Gives a pair of components the usual arithmetic as free templates that follow the component
 * type's own rules, integer truncation and unsigned wrapping included.
 */
#pragma once

namespace sf {

// SFML 3's two-component vector: members x and y, component-wise
// arithmetic, scaling by a scalar, and an explicit conversion to a vector
// of another component type.
template <typename T>
class Vector2 {
public:
    constexpr Vector2() = default;
    constexpr Vector2(T x, T y) : x(x), y(y) {}
    // Explicit because it can lose value: 2.9f becomes 2 in a Vector2i.
    template <typename U>
    constexpr explicit operator Vector2<U>() const
    {
        return Vector2<U>(static_cast<U>(x), static_cast<U>(y));
    }

    T x{};
    T y{};
};

using Vector2i = Vector2<int>;
using Vector2u = Vector2<unsigned int>;
using Vector2f = Vector2<float>;

template <typename T>
[[nodiscard]] constexpr Vector2<T> operator-(Vector2<T> right)
{
    return Vector2<T>(-right.x, -right.y);
}

template <typename T>
constexpr Vector2<T>& operator+=(Vector2<T>& left, Vector2<T> right)
{
    left.x += right.x;
    left.y += right.y;
    return left;
}

template <typename T>
[[nodiscard]] constexpr Vector2<T> operator+(Vector2<T> left, Vector2<T> right)
{
    return Vector2<T>(left.x + right.x, left.y + right.y);
}

// With Vector2u a negative difference wraps, 3 - 5 giving 4294967294, so the left side must be the
// larger.
template <typename T>
[[nodiscard]] constexpr Vector2<T> operator-(Vector2<T> left, Vector2<T> right)
{
    return Vector2<T>(left.x - right.x, left.y - right.y);
}

// T is deduced from both arguments, so the scalar must match the components exactly: a Vector2f
// takes 2.f, not 2.
template <typename T>
[[nodiscard]] constexpr Vector2<T> operator*(Vector2<T> left, T right)
{
    return Vector2<T>(left.x * right, left.y * right);
}

template <typename T>
[[nodiscard]] constexpr Vector2<T> operator*(T left, Vector2<T> right)
{
    return Vector2<T>(right.x * left, right.y * left);
}

// Integer components truncate, 7 / 2 giving 3, and need a divisor other than 0.
template <typename T>
[[nodiscard]] constexpr Vector2<T> operator/(Vector2<T> left, T right)
{
    return Vector2<T>(left.x / right, left.y / right);
}

// Exact even for floats, without tolerance.
template <typename T>
[[nodiscard]] constexpr bool operator==(Vector2<T> left, Vector2<T> right)
{
    return left.x == right.x && left.y == right.y;
}

template <typename T>
[[nodiscard]] constexpr bool operator!=(Vector2<T> left, Vector2<T> right)
{
    return !(left == right);
}

} // namespace sf
