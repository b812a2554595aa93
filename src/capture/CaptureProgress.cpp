/*
 * Keeps a smoothed time per frame and prints from it the share done and the time left.
 */
#include "capture/CaptureProgress.hpp"

#include <iostream>

void CaptureProgress::show(long done)
{
    const auto now = std::chrono::steady_clock::now();
    if (done > m_done) {
        const double perFrame =
            std::chrono::duration<double>(now - m_last).count() / static_cast<double>(done - m_done);
        // The first measurement is taken whole. Later ones move the estimate by 5 % of the
        // difference: from 20 ms, a 40 ms frame leads to 21 ms.
        m_perFrame = m_done == 0 ? perFrame : m_perFrame + (perFrame - m_perFrame) * recentWeight;
        m_done = done;
        m_last = now;
    }
    if (done < m_total && now - m_lastShown < std::chrono::milliseconds(500))
        return;
    m_lastShown = now;
    // The trailing spaces cover what a longer earlier line left on the screen.
    std::cout << "\rcapture: " << done << " / " << m_total << " frames (" << done * 100 / m_total << " %), "
              << minutesAndSeconds(m_perFrame * static_cast<double>(m_total - done)) << " left   " << std::flush;
    if (done == m_total)
        std::cout << '\n';
}

double CaptureProgress::secondsSoFar() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

std::string minutesAndSeconds(double seconds)
{
    // Rounding before the split keeps the seconds below 60: 59.6 gives "1 min 0 s".
    const long whole = static_cast<long>(seconds + 0.5);
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}
