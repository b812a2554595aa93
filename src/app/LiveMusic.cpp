#include "app/LiveMusic.hpp"

#include "app/SoundDevice.hpp"
#include "scenes/ResFolder.hpp"
#include "sfml3/Sfml3.hpp"

#include <SFML/System/Err.hpp>

#include <ostream>

namespace {

// Opens `music` from the file `name` in Res/ through `file`; false, with a
// line naming the file, when it cannot be opened or read.
bool openMusic(sf::Music& music, DDD::FileInput& file, const std::string& name)
{
    const std::filesystem::path path = ResFolder::file(name);
    if (!file.open(path)) {
        sf::err() << "Cannot open " << DDD::pathText(path) << "." << std::endl;
        return false;
    }
    if (!music.openFromStream(file)) {
        sf::err() << "Cannot read the music " << DDD::pathText(path) << " (SFML says why above)." << std::endl;
        return false;
    }
    return true;
}

} // namespace

LiveMusic::LiveMusic(const std::string& name, float startSeconds)
    : m_opened(soundDeviceOpen() && openMusic(m_music, m_file, name)),
      m_clock(m_opened ? MusicClock::Music::Opened : MusicClock::Music::Unopened), m_startSeconds(startSeconds)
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
    const MusicClock::Reading reading = m_clock.read(m_music.getPlayingOffset(), loopTime);
    if (reading.seekTo)
        m_music.setPlayingOffset(sf::seconds(*reading.seekTo));
    return reading.seconds;
}
