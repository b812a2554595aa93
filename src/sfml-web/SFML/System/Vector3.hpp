#pragma once

namespace sf {

// SFML's three-component vector: members x, y and z, component-wise
// arithmetic, scaling by a scalar.
template <typename T>
class Vector3 {
public:
    Vector3() : x(0), y(0), z(0) {}
    Vector3(T x, T y, T z) : x(x), y(y), z(z) {}
    template <typename U>
    explicit Vector3(const Vector3<U>& other)
        : x(static_cast<T>(other.x)), y(static_cast<T>(other.y)), z(static_cast<T>(other.z))
    {
    }

    T x;
    T y;
    T z;
};

template <typename T>
Vector3<T> operator-(const Vector3<T>& right)
{
    return Vector3<T>(-right.x, -right.y, -right.z);
}

template <typename T>
Vector3<T> operator+(const Vector3<T>& left, const Vector3<T>& right)
{
    return Vector3<T>(left.x + right.x, left.y + right.y, left.z + right.z);
}

template <typename T>
Vector3<T> operator-(const Vector3<T>& left, const Vector3<T>& right)
{
    return Vector3<T>(left.x - right.x, left.y - right.y, left.z - right.z);
}

template <typename T>
Vector3<T> operator*(const Vector3<T>& left, T right)
{
    return Vector3<T>(left.x * right, left.y * right, left.z * right);
}

template <typename T>
bool operator==(const Vector3<T>& left, const Vector3<T>& right)
{
    return left.x == right.x && left.y == right.y && left.z == right.z;
}

template <typename T>
bool operator!=(const Vector3<T>& left, const Vector3<T>& right)
{
    return !(left == right);
}

using Vector3f = Vector3<float>;

} // namespace sf
