#include "app/LiveMusic.hpp"

#include "app/SoundDevice.hpp"
#include "ddd/Sfml3.hpp"
#include "show/Show.hpp"

LiveMusic::LiveMusic(float startSeconds)
    : m_opened(soundDeviceOpen() && m_music.openFromFile(Show::musicPath)), m_clock(m_opened),
      m_startSeconds(startSeconds)
{
}

bool LiveMusic::keepPlaying(sf::Time loopTime)
{
    if (!m_opened || sf3::isPlaying(m_music))
        return false;
    const bool again = m_started;
    if (again)
        m_clock.restart(loopTime);
    sf3::play(m_music);
    // Seeking works only on a playing music.
    if (!again && m_startSeconds > 0.f)
        m_music.setPlayingOffset(sf::seconds(m_startSeconds));
    m_started = true;
    return again;
}

float LiveMusic::seconds(sf::Time loopTime)
{
    return m_clock.read(m_music.getPlayingOffset(), loopTime);
}
