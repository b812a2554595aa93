/*
 * Drives the source's playback and tracks where its buffer begins in the sound, so that a seek
 * becomes a refill through onSeek plus a changed m_bufferStart.
 */
#include <SFML/Audio/SoundStream.hpp>

#include <AL/al.h>

namespace sf {

void SoundStream::play()
{
    if (m_source != 0)
        alSourcePlay(m_source);
}

void SoundStream::pause()
{
    if (m_source != 0)
        alSourcePause(m_source);
}

void SoundStream::stop()
{
    if (m_source == 0)
        return;
    alSourceStop(m_source);
    // A stopped source plays again from the start of its buffer, so a refill is needed only if
    // that buffer begins later than the sound does.
    if (m_bufferStart != Time::Zero) {
        onSeek(Time::Zero);
        m_bufferStart = Time::Zero;
    }
}

void SoundStream::setPlayingOffset(Time timeOffset)
{
    if (m_source == 0)
        return;
    // Has to be read before the stop changes it. A paused stream ends up stopped at the new offset
    // and waits for play().
    const bool playing = getStatus() == Playing;
    alSourceStop(m_source);
    onSeek(timeOffset);
    m_bufferStart = timeOffset;
    if (playing)
        alSourcePlay(m_source);
}

Time SoundStream::getPlayingOffset() const
{
    ALfloat seconds = 0.f;
    if (m_source != 0)
        alGetSourcef(m_source, AL_SEC_OFFSET, &seconds);
    // With a buffer that begins at 10 s and a source 2.5 s into it, the offset is 12.5 s.
    return m_bufferStart + sf::seconds(seconds);
}

} // namespace sf
