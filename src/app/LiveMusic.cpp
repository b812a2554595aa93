#include "app/LiveMusic.hpp"

#include "app/SoundDevice.hpp"
#include "ddd/FileInput.hpp"
#include "facts/ShowTimes.hpp"
#include "platform/SoundOutput.hpp"
#include "scenes/ResFolder.hpp"

#include <SFML/System/Err.hpp>

#include <ostream>

namespace {

// The music of the file `name` in Res/, read through `file`, on SFML's sound
// device; nothing, with one line saying why, when there is no device or the
// file cannot be opened or read.
std::optional<sf::Music> openMusic(sf::FileInputStream& file, const std::string& name)
{
    std::optional<sf::Music> music = openSoundDevice();
    if (!music)
        return std::nullopt;
    const std::filesystem::path path = ResFolder::file(name);
    if (!file.open(path)) {
        sf::err() << "Playing without sound: cannot open " << DDD::pathText(path) << "; following the show clock"
                  << std::endl;
        return std::nullopt;
    }
    if (!music->openFromStream(file)) {
        sf::err() << "Playing without sound: cannot read the music " << DDD::pathText(path)
                  << " (SFML says why above); following the show clock" << std::endl;
        return std::nullopt;
    }
    // The music is heard as it was mixed, its channels as they are: SFML
    // places every sound in space by default, which for a stereo music at
    // the listener's own place halves its level.
    music->setSpatializationEnabled(false);
    return music;
}

} // namespace

LiveMusic::LiveMusic(const std::string& name)
    : m_music(openMusic(m_file, name)), m_clock(m_music ? MusicClock::Music::Opened : MusicClock::Music::Unopened)
{
}

bool LiveMusic::keepPlaying(sf::Time loopTime)
{
    if (!m_music || m_music->getStatus() == sf::SoundSource::Status::Playing)
        return false;
    if (m_started) {
        m_clock.restart(loopTime);
        // A music that played to its end plays again only once stopped:
        // SFML 3.0.2 otherwise says it plays and stands at 0 for good.
        m_music->stop();
        m_music->play();
        return true;
    }
    // The show's music time once what is played now is heard; what lies
    // before it would be heard too late.
    const sf::Time heardAt = loopTime + soundOutputDelay() - sf::seconds(ShowTimes::leadIn);
    if (heardAt < sf::Time::Zero)
        return false;
    if (heardAt > sf::Time::Zero)
        m_music->setPlayingOffset(heardAt);
    m_music->play();
    m_started = true;
    return false;
}

float LiveMusic::seconds(sf::Time loopTime)
{
    if (!m_music)
        return m_clock.read(sf::Time::Zero, loopTime).seconds;
    // The clock follows the music as it is heard; a seek puts what is heard
    // once the output's buffer has drained where the clock asks.
    const sf::Time delay = soundOutputDelay();
    const MusicClock::Reading reading = m_clock.read(m_music->getPlayingOffset() - delay, loopTime);
    if (reading.seekTo)
        m_music->setPlayingOffset(sf::seconds(*reading.seekTo) + delay);
    return reading.seconds;
}
