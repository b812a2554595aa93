#pragma once

#include <cstdint>

// The tile field's random rates: an xorshift64* generator on one
// process-wide state, so the field looks the same on every run.

// The next value in [0, 1]: three xorshift steps on the state, then the low
// 32 bits of the state times 0x4F6CDD1D (the low half of the xorshift64*
// multiplier), scaled by 2^-32.
float nextRandom();

// Puts the process-wide state back to its first value, as at start-up
// (for tests that build the field more than once).
void resetRandom();

// The generator on a state of its own.
class XorShift64Star {
public:
    static constexpr std::uint64_t initialState = 88172645463325252ull;

    float next();

private:
    std::uint64_t m_state = initialState;
};
