#pragma once

namespace sf {

// An angle, kept in radians, made from degrees or radians, as SFML 3 keeps
// it (its constants and its wrap are SFML's, so the same degrees give the
// same floats).
class Angle {
public:
    constexpr Angle() = default;

    [[nodiscard]] constexpr float asDegrees() const { return m_radians * (180.f / pi); }
    [[nodiscard]] constexpr float asRadians() const { return m_radians; }
    // The same angle in [0, 360) degrees.
    [[nodiscard]] constexpr Angle wrapUnsigned() const { return Angle(positiveRemainder(m_radians, tau)); }

    static const Angle Zero;

private:
    static constexpr float pi = 3.141592654f;
    static constexpr float tau = pi * 2.f;

    static constexpr float positiveRemainder(float a, float b)
    {
        const float value = a - static_cast<float>(static_cast<int>(a / b)) * b;
        return value >= 0.f ? value : value + b;
    }

    friend constexpr Angle degrees(float angle);
    friend constexpr Angle radians(float angle);
    constexpr explicit Angle(float radians) : m_radians(radians) {}

    float m_radians{};
};

inline constexpr Angle Angle::Zero;

[[nodiscard]] constexpr Angle degrees(float angle)
{
    return Angle(angle * (Angle::pi / 180.f));
}

[[nodiscard]] constexpr Angle radians(float angle)
{
    return Angle(angle);
}

[[nodiscard]] constexpr bool operator==(Angle left, Angle right)
{
    return left.asRadians() == right.asRadians();
}

[[nodiscard]] constexpr bool operator!=(Angle left, Angle right)
{
    return left.asRadians() != right.asRadians();
}

[[nodiscard]] constexpr Angle operator+(Angle left, Angle right)
{
    return radians(left.asRadians() + right.asRadians());
}

[[nodiscard]] constexpr Angle operator-(Angle left, Angle right)
{
    return radians(left.asRadians() - right.asRadians());
}

[[nodiscard]] constexpr Angle operator*(Angle left, float right)
{
    return radians(left.asRadians() * right);
}

} // namespace sf
