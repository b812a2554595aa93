#pragma once

#include "app/MusicClock.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/System/FileInputStream.hpp>
#include <SFML/System/Time.hpp>

#include <optional>
#include <string>

// The show's music as the live timeline plays it: opened only when there
// is a sound device to play it on, started so that it is heard from where
// the show's clock stands, and played again from its beginning whenever it
// ends early, the schedule with it. Its time is MusicClock's reading of the
// music's position, or the loop clock minus the lead-in without a device
// or a readable file, which one line says; a music that started late, or
// stalled and moved on, is sought to that time when the clock asks for it.
class LiveMusic {
public:
    // The music `name` in Res/.
    explicit LiveMusic(const std::string& name);

    // Starts the music unless it is playing. The first time it is started
    // as soon as it can be heard, after the sound output's delay, at a music
    // time of the show's clock (the loop clock less the lead-in, from the
    // frame at that much before the lead-in ends on); after it ended, again
    // from its beginning. Call on every frame. True when it played an ended
    // music again from its beginning.
    bool keepPlaying(sf::Time loopTime);
    // Music seconds at loop time `loopTime` (read just now); seeks the
    // music when it plays behind them.
    float seconds(sf::Time loopTime);

private:
    // The music reads its file as it plays: the file outlives it.
    sf::FileInputStream m_file;
    // Nothing without a sound device, or when the file cannot be opened or
    // read: SFML would complain on every frame.
    std::optional<sf::Music> m_music;
    MusicClock m_clock;
    bool m_started = false;
};
