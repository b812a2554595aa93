/*
 * Wraps a std::chrono microsecond count in a small value type with its own arithmetic. Sums,
 * differences and comparisons work on the integer count and are exact, while scaling by a float
 * passes through float seconds and can round.
 */
#pragma once

#include <chrono>
#include <cstdint>

namespace sf {

// A span of time, kept in whole microseconds, as SFML 3 keeps it: made from
// seconds through std::chrono, so the same float gives the same Time.
class Time {
public:
    constexpr Time() = default;
    // Implicit, so the functions below can return chrono durations directly. It accepts only
    // durations that convert to microseconds without loss; float seconds or nanoseconds need a
    // duration_cast first.
    template <typename Rep, typename Period>
    constexpr Time(const std::chrono::duration<Rep, Period>& duration) : m_microseconds(duration)
    {
    }

    // A float keeps about seven significant digits, so long spans lose their last microseconds
    // here.
    [[nodiscard]] constexpr float asSeconds() const { return std::chrono::duration<float>(m_microseconds).count(); }
    // Cuts towards zero: 1999 microseconds give 1 millisecond.
    [[nodiscard]] constexpr std::int32_t asMilliseconds() const
    {
        return std::chrono::duration_cast<std::chrono::duration<std::int32_t, std::milli>>(m_microseconds).count();
    }
    [[nodiscard]] constexpr std::int64_t asMicroseconds() const { return m_microseconds.count(); }

    static const Time Zero;

private:
    std::chrono::microseconds m_microseconds{};
};

inline constexpr Time Time::Zero;

// The cast cuts towards zero rather than rounding: 0.0000019 seconds become 1 microsecond.
[[nodiscard]] constexpr Time seconds(float amount)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<float>(amount));
}

[[nodiscard]] constexpr Time milliseconds(std::int32_t amount)
{
    return std::chrono::milliseconds(amount);
}

[[nodiscard]] constexpr Time microseconds(std::int64_t amount)
{
    return std::chrono::microseconds(amount);
}

[[nodiscard]] constexpr bool operator==(Time left, Time right)
{
    return left.asMicroseconds() == right.asMicroseconds();
}

[[nodiscard]] constexpr bool operator!=(Time left, Time right)
{
    return left.asMicroseconds() != right.asMicroseconds();
}

[[nodiscard]] constexpr bool operator<(Time left, Time right)
{
    return left.asMicroseconds() < right.asMicroseconds();
}

[[nodiscard]] constexpr bool operator>(Time left, Time right)
{
    return left.asMicroseconds() > right.asMicroseconds();
}

[[nodiscard]] constexpr bool operator<=(Time left, Time right)
{
    return left.asMicroseconds() <= right.asMicroseconds();
}

[[nodiscard]] constexpr bool operator>=(Time left, Time right)
{
    return left.asMicroseconds() >= right.asMicroseconds();
}

[[nodiscard]] constexpr Time operator-(Time right)
{
    return microseconds(-right.asMicroseconds());
}

[[nodiscard]] constexpr Time operator+(Time left, Time right)
{
    return microseconds(left.asMicroseconds() + right.asMicroseconds());
}

constexpr Time& operator+=(Time& left, Time right)
{
    return left = left + right;
}

[[nodiscard]] constexpr Time operator-(Time left, Time right)
{
    return microseconds(left.asMicroseconds() - right.asMicroseconds());
}

constexpr Time& operator-=(Time& left, Time right)
{
    return left = left - right;
}

// A plain int argument is ambiguous between this overload and the next, so callers pass a float or
// a 64-bit integer.
[[nodiscard]] constexpr Time operator*(Time left, float right)
{
    return seconds(left.asSeconds() * right);
}

// Stays in integers, so no precision is lost on long spans.
[[nodiscard]] constexpr Time operator*(Time left, std::int64_t right)
{
    return microseconds(left.asMicroseconds() * right);
}

// One second divided by 3 gives 333333 microseconds, the fraction being cut.
[[nodiscard]] constexpr Time operator/(Time left, float right)
{
    return seconds(left.asSeconds() / right);
}

// A ratio without unit: 500 milliseconds over 2 seconds is 0.25.
[[nodiscard]] constexpr float operator/(Time left, Time right)
{
    return left.asSeconds() / right.asSeconds();
}

} // namespace sf
