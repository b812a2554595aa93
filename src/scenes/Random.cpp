/*
 * Keeps one generator for the whole process, which nextRandom steps and resetRandom replaces with
 * a fresh one.
 */
#include "scenes/Random.hpp"

namespace {

XorShift64Star& processGenerator()
{
    static XorShift64Star generator;
    return generator;
}

} // namespace

float XorShift64Star::next()
{
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    const std::uint32_t mixed = static_cast<std::uint32_t>(m_state) * 0x4F6CDD1Du;
    // The largest values round up to 2^32 as floats, so 1 itself can come out.
    return static_cast<float>(mixed) * 2.3283064e-10f;
}

float nextRandom()
{
    return processGenerator().next();
}

void resetRandom()
{
    processGenerator() = XorShift64Star();
}
