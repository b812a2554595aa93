/*
 * A small value type whose operators are free constexpr templates: they build a new vector and
 * leave their operands alone, except the compound addition, which changes its left one.
 */
#pragma once

namespace sf {

// SFML 3's three-component vector: members x, y and z, component-wise
// arithmetic, scaling by a scalar.
template <typename T>
class Vector3 {
public:
    constexpr Vector3() = default;
    constexpr Vector3(T x, T y, T z) : x(x), y(y), z(z) {}
    // Casts each component by itself, so float to int drops the fraction: 1.9 becomes 1 and -1.9
    // becomes -1. Being explicit, it has to be asked for by name.
    template <typename U>
    constexpr explicit operator Vector3<U>() const
    {
        return Vector3<U>(static_cast<U>(x), static_cast<U>(y), static_cast<U>(z));
    }

    // The empty braces make a default-constructed vector of numbers zero, not indeterminate.
    T x{};
    T y{};
    T z{};
};

template <typename T>
[[nodiscard]] constexpr Vector3<T> operator-(const Vector3<T>& left)
{
    return Vector3<T>(-left.x, -left.y, -left.z);
}

template <typename T>
constexpr Vector3<T>& operator+=(Vector3<T>& left, const Vector3<T>& right)
{
    left.x += right.x;
    left.y += right.y;
    left.z += right.z;
    return left;
}

template <typename T>
[[nodiscard]] constexpr Vector3<T> operator+(const Vector3<T>& left, const Vector3<T>& right)
{
    return Vector3<T>(left.x + right.x, left.y + right.y, left.z + right.z);
}

template <typename T>
[[nodiscard]] constexpr Vector3<T> operator-(const Vector3<T>& left, const Vector3<T>& right)
{
    return Vector3<T>(left.x - right.x, left.y - right.y, left.z - right.z);
}

// T is deduced from both operands and must agree: a Vector3f scales by 2.f, but 2 or 2.0 does not
// compile.
template <typename T>
[[nodiscard]] constexpr Vector3<T> operator*(const Vector3<T>& left, T right)
{
    return Vector3<T>(left.x * right, left.y * right, left.z * right);
}

template <typename T>
[[nodiscard]] constexpr Vector3<T> operator*(T left, const Vector3<T>& right)
{
    return Vector3<T>(right.x * left, right.y * left, right.z * left);
}

// Exact comparison without tolerance; a NaN component makes a vector unequal even to itself.
template <typename T>
[[nodiscard]] constexpr bool operator==(const Vector3<T>& left, const Vector3<T>& right)
{
    return left.x == right.x && left.y == right.y && left.z == right.z;
}

template <typename T>
[[nodiscard]] constexpr bool operator!=(const Vector3<T>& left, const Vector3<T>& right)
{
    return !(left == right);
}

using Vector3f = Vector3<float>;

} // namespace sf
