/*
 * Does the matrix arithmetic behind object placement, cameras and projections. Translating,
 * rotating and scaling each build a small matrix and multiply it onto the right of the current one
 * through combine(), returning the object so calls can be chained. The two projection builders
 * instead start from zeros and fill in single entries. They divide by the extents they are given,
 * so near and far, or opposite edges, must differ.
 */
#include "ddd/Transform3D.hpp"

#include "facts/Pi.hpp"

#include <cmath>

namespace DDD {

namespace {

// π rounded to float: the layer computes its angles in single precision.
constexpr float pi = static_cast<float>(Pi::value);

float radians(float degrees)
{
    return degrees * pi / 180.f;
}

Transform3D fromRows(std::array<float, 16> rows)
{
    Transform3D result;
    for (int i = 0; i < 16; ++i)
        result[i] = rows[i];
    return result;
}

} // namespace

const Transform3D Transform3D::Identity;

Transform3D::Transform3D() : m_entries{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

Transform3D& Transform3D::combine(const Transform3D& other)
{
    // The product is collected apart because the old entries are read until the last sum, also
    // through `other` when it is this same matrix.
    std::array<float, 16> product{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.f;
            for (int k = 0; k < 4; ++k)
                sum += m_entries[r * 4 + k] * other.m_entries[k * 4 + c];
            product[r * 4 + c] = sum;
        }
    m_entries = product;
    return *this;
}

Transform3D& Transform3D::translate(sf::Vector3f offset)
{
    return combine(fromRows({1, 0, 0, offset.x, 0, 1, 0, offset.y, 0, 0, 1, offset.z, 0, 0, 0, 1}));
}

Transform3D& Transform3D::rotate(sf::Vector3f angles)
{
    const float cx = std::cos(radians(angles.x)), sx = std::sin(radians(angles.x));
    const float cy = std::cos(radians(angles.y)), sy = std::sin(radians(angles.y));
    const float cz = std::cos(radians(angles.z)), sz = std::sin(radians(angles.z));
    // Multiplying on the right in x, y, z order means a point is turned about z first, then y,
    // then x.
    combine(fromRows({1, 0, 0, 0, 0, cx, -sx, 0, 0, sx, cx, 0, 0, 0, 0, 1}));
    combine(fromRows({cy, 0, sy, 0, 0, 1, 0, 0, -sy, 0, cy, 0, 0, 0, 0, 1}));
    return combine(fromRows({cz, -sz, 0, 0, sz, cz, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

Transform3D& Transform3D::scale(sf::Vector3f factors)
{
    return combine(fromRows({factors.x, 0, 0, 0, 0, factors.y, 0, 0, 0, 0, factors.z, 0, 0, 0, 0, 1}));
}

sf::Vector3f Transform3D::transformPoint(sf::Vector3f p) const
{
    const auto& m = m_entries;
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

Transform3D Transform3D::perspective(float fieldOfView, float aspect, float nearPlane, float farPlane)
{
    // The half-angle tangent is taken in double with the layer's 0.0174533
    // degree factor, then narrowed; the rest stays in float.
    const float t = static_cast<float>(std::tan(static_cast<double>(fieldOfView) * 0.0174533 * 0.5));
    Transform3D result = fromRows({});
    // With 90 degrees and aspect 2, t is about 1, so x is scaled by 0.5 and y by 1.
    result[0] = 1.f / (t * aspect);
    result[5] = 1.f / t;
    // These two entries map depth: with near 1 and far 3 they are -2 and -3. A point at z = -1
    // gets -1 over w = 1, and one at z = -3 gets 3 over w = 3, so the planes land on -1 and +1.
    result[10] = -(nearPlane + farPlane) / (farPlane - nearPlane);
    result[11] = -((farPlane + farPlane) * nearPlane) / (farPlane - nearPlane);
    // This makes w equal to -z, so the later division shrinks distant points.
    result[14] = -1.f;
    return result;
}

Transform3D Transform3D::orthographic(float left, float right, float top, float bottom, float nearPlane, float farPlane)
{
    Transform3D result = fromRows({});
    // With left 0 and right 800 the scale is 0.0025 and the shift -1, so x = 0 maps to -1 and x =
    // 800 to +1.
    result[0] = 2.f / (right - left);
    result[3] = -(left + right) / (right - left);
    result[5] = 2.f / (top - bottom);
    result[7] = -(top + bottom) / (top - bottom);
    result[10] = -2.f / (farPlane - nearPlane);
    result[11] = -(nearPlane + farPlane) / (farPlane - nearPlane);
    // w stays 1, so the size on screen does not depend on depth.
    result[15] = 1.f;
    return result;
}

} // namespace DDD
