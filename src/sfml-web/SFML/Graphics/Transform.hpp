#pragma once

#include <SFML/System/Vector2.hpp>

namespace sf {

// A 3 x 3 transform of the plane, kept as SFML keeps it: a 4 x 4
// column-major matrix, so that getMatrix() hands OpenGL the same 16 floats.
class Transform {
public:
    // The identity.
    Transform();
    // The matrix (a00 a01 a02 / a10 a11 a12 / a20 a21 a22), row by row.
    Transform(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21, float a22);

    const float* getMatrix() const { return m_matrix; }
    Vector2f transformPoint(float x, float y) const;
    Vector2f transformPoint(const Vector2f& point) const;
    // This transform followed by `transform` applied first: this * transform.
    Transform& combine(const Transform& transform);

    static const Transform Identity;

private:
    float m_matrix[16];
};


} // namespace sf
