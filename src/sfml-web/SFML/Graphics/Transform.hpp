#pragma once

#include <SFML/System/Vector2.hpp>

#include <array>

namespace sf {

// A 3 x 3 transform of the plane, kept as SFML 3 keeps it: a 4 x 4
// column-major matrix, so that getMatrix() hands OpenGL the same 16 floats,
// and worked out in the same order, so that the same inputs give the same
// floats.
class Transform {
public:
    // The identity.
    constexpr Transform() = default;
    // The matrix (a00 a01 a02 / a10 a11 a12 / a20 a21 a22), row by row.
    constexpr Transform(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21,
                        float a22)
        : m_matrix{a00, a10, 0.f, a20, a01, a11, 0.f, a21, 0.f, 0.f, 1.f, 0.f, a02, a12, 0.f, a22}
    {
    }

    [[nodiscard]] constexpr const float* getMatrix() const { return m_matrix.data(); }
    [[nodiscard]] constexpr Vector2f transformPoint(Vector2f point) const
    {
        return {m_matrix[0] * point.x + m_matrix[4] * point.y + m_matrix[12],
                m_matrix[1] * point.x + m_matrix[5] * point.y + m_matrix[13]};
    }
    // This transform followed by `transform` applied first: this * transform.
    constexpr Transform& combine(const Transform& transform)
    {
        const auto& a = m_matrix;
        const auto& b = transform.m_matrix;
        *this = Transform(a[0] * b[0] + a[4] * b[1] + a[12] * b[3], a[0] * b[4] + a[4] * b[5] + a[12] * b[7],
                          a[0] * b[12] + a[4] * b[13] + a[12] * b[15], a[1] * b[0] + a[5] * b[1] + a[13] * b[3],
                          a[1] * b[4] + a[5] * b[5] + a[13] * b[7], a[1] * b[12] + a[5] * b[13] + a[13] * b[15],
                          a[3] * b[0] + a[7] * b[1] + a[15] * b[3], a[3] * b[4] + a[7] * b[5] + a[15] * b[7],
                          a[3] * b[12] + a[7] * b[13] + a[15] * b[15]);
        return *this;
    }

    static const Transform Identity;

private:
    std::array<float, 16> m_matrix{1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f};
};

inline constexpr Transform Transform::Identity;

} // namespace sf
