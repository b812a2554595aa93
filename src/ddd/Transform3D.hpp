#pragma once

#include <SFML/System/Vector3.hpp>

#include <array>

namespace DDD {

// A 4x4 float matrix stored row by row (entry r * 4 + c) acting on column
// vectors, so translations sit in entries 3, 7 and 11. Every builder
// post-multiplies: the step added first is the one applied last to a point.
class Transform3D {
public:
    // The identity.
    Transform3D();

    static const Transform3D Identity;

    // The 16 entries, row after row (upload with the transpose flag).
    const float* getMatrix() const { return m_entries.data(); }
    float operator[](int index) const { return m_entries[index]; }
    float& operator[](int index) { return m_entries[index]; }

    // this = this x other; safe with itself as argument.
    Transform3D& combine(const Transform3D& other);
    Transform3D& operator*=(const Transform3D& other) { return combine(other); }

    Transform3D& translate(sf::Vector3f offset);
    // Rx(angles.x) x Ry(angles.y) x Rz(angles.z), angles in degrees.
    Transform3D& rotate(sf::Vector3f angles);
    Transform3D& scale(sf::Vector3f factors);

    // The point (x, y, z, 1) through the upper three rows; no division.
    sf::Vector3f transformPoint(sf::Vector3f point) const;

    // Right-handed OpenGL perspective; fieldOfView is vertical, in degrees.
    static Transform3D perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    // y = top maps to the top edge (+1), y = bottom to the bottom edge (-1).
    static Transform3D orthographic(float left, float right, float top, float bottom, float nearPlane, float farPlane);

private:
    std::array<float, 16> m_entries;
};

} // namespace DDD
