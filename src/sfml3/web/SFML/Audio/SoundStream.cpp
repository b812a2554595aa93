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
    if (m_source != 0)
        alSourceStop(m_source);
}

void SoundStream::setPlayingOffset(Time timeOffset)
{
    if (m_source != 0)
        alSourcef(m_source, AL_SEC_OFFSET, timeOffset.asSeconds());
}

Time SoundStream::getPlayingOffset() const
{
    ALfloat seconds = 0.f;
    if (m_source != 0)
        alGetSourcef(m_source, AL_SEC_OFFSET, &seconds);
    return sf::seconds(seconds);
}

} // namespace sf
