#pragma once

#include <SFML/Config.hpp>

namespace sf {

// A span of time, kept in whole microseconds as SFML keeps it.
class Time {
public:
    Time() = default;

    float asSeconds() const { return static_cast<float>(m_microseconds) / 1000000.f; }
    Int64 asMicroseconds() const { return m_microseconds; }

    static const Time Zero;

private:
    friend Time seconds(float amount);
    friend Time microseconds(Int64 amount);

    explicit Time(Int64 microseconds) : m_microseconds(microseconds) {}

    Int64 m_microseconds = 0;
};

inline const Time Time::Zero;

// Seconds are a float, truncated to microseconds (as SFML does: the product
// is a float).
inline Time seconds(float amount)
{
    return Time(static_cast<Int64>(amount * 1000000));
}

inline Time microseconds(Int64 amount)
{
    return Time(amount);
}

inline bool operator==(Time left, Time right)
{
    return left.asMicroseconds() == right.asMicroseconds();
}

inline bool operator!=(Time left, Time right)
{
    return left.asMicroseconds() != right.asMicroseconds();
}

inline bool operator<(Time left, Time right)
{
    return left.asMicroseconds() < right.asMicroseconds();
}

inline bool operator>(Time left, Time right)
{
    return left.asMicroseconds() > right.asMicroseconds();
}

inline bool operator<=(Time left, Time right)
{
    return left.asMicroseconds() <= right.asMicroseconds();
}

inline Time operator+(Time left, Time right)
{
    return microseconds(left.asMicroseconds() + right.asMicroseconds());
}

inline Time& operator+=(Time& left, Time right)
{
    return left = left + right;
}

inline Time operator-(Time left, Time right)
{
    return microseconds(left.asMicroseconds() - right.asMicroseconds());
}

} // namespace sf
