/*
 * Subtracts the process's creation time from the current system time, both in 100-nanosecond
 * ticks; a failed query gives zero.
 */
#include "platform/ProcessClock.hpp"

#include <windows.h>

namespace {

// A FILETIME as a count of 100-nanosecond ticks.
long long ticks(const FILETIME& time)
{
    return (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

sf::Time timeSinceProcessStart()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return sf::Time::Zero;
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    // Ten ticks make a microsecond: 25,000,000 ticks become 2,500,000 microseconds, or 2.5
    // seconds.
    return sf::microseconds((ticks(now) - ticks(created)) / 10);
}
