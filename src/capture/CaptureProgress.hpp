#pragma once

#include <chrono>
#include <string>

// The progress of a video capture on standard output: one line, rewritten
// in place, with the frames done, their share and the time left. The time
// left follows the recent frames, since the scenes differ in cost.
class CaptureProgress {
public:
    explicit CaptureProgress(long total) : m_total(total) {}

    // `done` frames of the total are done: the line is rewritten at most
    // twice a second, and once more, ended, when they are all done.
    void show(long done);
    // Seconds since the capture started.
    double secondsSoFar() const;

private:
    // Share of the latest frame in the estimate: about the last 20 count.
    static constexpr double recentWeight = 0.05;

    long m_total;
    long m_done = 0;
    double m_perFrame = 0.;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_last = m_start;
    std::chrono::steady_clock::time_point m_lastShown;
};

// A duration as people read it: "2 min 5 s", to the nearest second.
std::string minutesAndSeconds(double seconds);
