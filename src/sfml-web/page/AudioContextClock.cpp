#include "AudioContextClock.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

double AudioContextClock::read(const Reading& reading)
{
    if (reading.outputLatency && *reading.outputLatency > 0.)
        m_outputLatency = *reading.outputLatency;
    const bool wasRunning = m_running;
    m_running = reading.state == State::Running;

    const bool movedOn = !m_lastContextTime || reading.contextTime != *m_lastContextTime;
    double context = reading.contextTime;
    // A context that starts to run has run no longer than since it was last
    // seen standing, whatever its first reading says (WebKit's runs ahead).
    if (m_running && !wasRunning && m_lastContextTime)
        context = std::min(context, *m_lastContextTime + (reading.wallTime - m_lastWallTime));
    m_lastContextTime = reading.contextTime;
    m_lastWallTime = reading.wallTime;
    // A context that does not run stands where its clock stands; once it
    // runs again, its readings say the time it lost.
    if (m_running && movedOn) {
        const double lead = context - reading.wallTime;
        if (!m_moved.empty() && lead < m_envelope - lossLimit)
            m_moved.clear();
        m_moved.push_back({reading.wallTime, lead});
        while (m_moved.size() > 2 && reading.wallTime - m_moved.front().wallTime > envelopeSeconds)
            m_moved.pop_front();
        m_envelope = envelope();
        context = reading.wallTime + m_envelope;
    } else if (m_running && !m_moved.empty()) {
        context = std::min(reading.wallTime + m_envelope, reading.contextTime + stillLimit);
    }
    const double heard = context - latency();
    m_heard = m_heard ? std::max(*m_heard, heard) : heard;
    return *m_heard;
}

double AudioContextClock::envelope()
{
    // A quarter of the way down from the freshest, and never the freshest
    // of several: readings that run ahead of the rest for a moment (a burst
    // of rendering) do not move what is heard.
    m_leads.clear();
    for (const Moved& moved : m_moved)
        m_leads.push_back(moved.lead);
    const std::size_t rank = m_leads.size() > 1 ? std::max<std::size_t>(1, (m_leads.size() + 3) / 4) : 0;
    std::nth_element(m_leads.begin(), m_leads.begin() + static_cast<std::ptrdiff_t>(rank), m_leads.end(),
                     std::greater<double>());
    return m_leads[rank];
}
