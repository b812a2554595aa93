/*
 * Builds, applies and multiplies plane transforms in 4 x 4 column-major storage, with the
 * translation at indices 12 and 13 and the third row and column left as in the identity.
 */
#include <SFML/Graphics/Transform.hpp>

namespace sf {

const Transform Transform::Identity;

Transform::Transform() : Transform(1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f) {}

Transform::Transform(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21, float a22)
    : m_matrix{a00, a10, 0.f, a20, a01, a11, 0.f, a21, 0.f, 0.f, 1.f, 0.f, a02, a12, 0.f, a22}
{
}

// Takes the point as (x, y, 1) and leaves the bottom row out: a move by (5, 7) sends (1, 2) to (6,
// 9).
Vector2f Transform::transformPoint(float x, float y) const
{
    return Vector2f(m_matrix[0] * x + m_matrix[4] * y + m_matrix[12], m_matrix[1] * x + m_matrix[5] * y + m_matrix[13]);
}

Vector2f Transform::transformPoint(const Vector2f& point) const
{
    return transformPoint(point.x, point.y);
}

Transform& Transform::combine(const Transform& transform)
{
    // Both operands are read in full before the assignment, so combining a transform with itself
    // works.
    const float* a = m_matrix;
    const float* b = transform.m_matrix;
    *this = Transform(a[0] * b[0] + a[4] * b[1] + a[12] * b[3], a[0] * b[4] + a[4] * b[5] + a[12] * b[7],
                      a[0] * b[12] + a[4] * b[13] + a[12] * b[15], a[1] * b[0] + a[5] * b[1] + a[13] * b[3],
                      a[1] * b[4] + a[5] * b[5] + a[13] * b[7], a[1] * b[12] + a[5] * b[13] + a[13] * b[15],
                      a[3] * b[0] + a[7] * b[1] + a[15] * b[3], a[3] * b[4] + a[7] * b[5] + a[15] * b[7],
                      a[3] * b[12] + a[7] * b[13] + a[15] * b[15]);
    return *this;
}

} // namespace sf
