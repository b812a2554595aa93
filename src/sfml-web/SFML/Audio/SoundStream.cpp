/*
 * Plays a sound through timed sources and works out its state from the audio clock. Starts and
 * seeks both pass through startSegment, which records when and where each source begins.
 * getPlayingOffset derives the position from the newest record, and getStatus compares it with the
 * duration.
 */
#include <SFML/Audio/SoundStream.hpp>

#include "page/PageAudio.hpp"

#include <algorithm>
#include <utility>

namespace sf {

SoundStream::~SoundStream()
{
    stopSources();
}

// Emptying the other stream's segment list keeps its destructor from stopping the sources that now
// belong to this one.
SoundStream::SoundStream(SoundStream&& other) noexcept
    : SoundSource(other), m_sound(std::exchange(other.m_sound, 0)), m_duration(other.m_duration),
      m_playing(std::exchange(other.m_playing, false)), m_offset(other.m_offset),
      m_segments(std::exchange(other.m_segments, {}))
{
}

void SoundStream::setSound(int sound, double duration)
{
    stop();
    m_sound = sound;
    m_duration = duration;
}

SoundSource::Status SoundStream::getStatus() const
{
    if (!m_playing || getPlayingOffset().asSeconds() >= m_duration)
        return Status::Stopped;
    return Status::Playing;
}

void SoundStream::play()
{
    // A stream that ran to its end still has m_playing set, so the status decides here, and
    // playing again starts from m_offset.
    if (m_sound == 0 || getStatus() == Status::Playing)
        return;
    const double heard = PageAudio::heardTime();
    m_playing = true;
    startSegment(heard + PageAudio::handOver, m_offset);
}

void SoundStream::stop()
{
    stopSources();
    m_playing = false;
    m_offset = 0.;
}

void SoundStream::setPlayingOffset(Time timeOffset)
{
    const double to = std::clamp(static_cast<double>(timeOffset.asSeconds()), 0., m_duration);
    if (!m_playing) {
        m_offset = to;
        return;
    }
    const double at = PageAudio::heardTime() + PageAudio::handOver;
    // The source being left was ended where the one playing began.
    if (m_segments.size() > 1)
        m_segments.erase(m_segments.begin());
    if (!m_segments.empty())
        PageAudio::stopSource(m_segments.back().source, at);
    startSegment(at, to);
}

Time SoundStream::getPlayingOffset() const
{
    if (!m_playing)
        return seconds(static_cast<float>(m_offset));
    if (m_segments.empty())
        return seconds(static_cast<float>(m_duration));
    // What the newest source will play once what is handed over now is
    // heard.
    const Segment& newest = m_segments.back();
    // Right after a start the clock is one hand-over short of the segment's start, so the two
    // terms cancel and the result is the segment's own offset.
    const double offset = newest.offset + (PageAudio::heardTime() - newest.start) + PageAudio::handOver;
    return seconds(static_cast<float>(std::clamp(offset, 0., m_duration)));
}

void SoundStream::startSegment(double at, double offset)
{
    // Nothing is left to play from here. The empty list, with m_playing still set, makes
    // getPlayingOffset return the duration and getStatus report Stopped.
    if (offset >= m_duration) {
        m_segments.clear();
        return;
    }
    m_segments.push_back({PageAudio::startSource(m_sound, at, offset), at, offset});
}

void SoundStream::stopSources()
{
    for (const Segment& segment : m_segments)
        PageAudio::stopSource(segment.source, std::nullopt);
    m_segments.clear();
}

} // namespace sf
