#pragma once

#include "app/MusicClock.hpp"

#include <SFML/Audio/Music.hpp>
#include <SFML/System/FileInputStream.hpp>
#include <SFML/System/Time.hpp>

#include <optional>
#include <string>

// The show's music as the live timeline plays it: opened only when there
// is a sound device to play it on, started once the lead-in is over, sought
// to a later start, and played again from its beginning whenever it ends
// early, the schedule with it. Its time is MusicClock's reading of the
// music's position, or the loop clock minus the lead-in without a device
// or a readable file, which one line says; a music that started late, or
// stalled and moved on, is sought to that time when the clock asks for it.
class LiveMusic {
public:
    // The music `name` in Res/; a later start at `startSeconds`.
    LiveMusic(const std::string& name, float startSeconds);

    // Starts the music unless it is playing: the first time, or again after
    // it ended. Call on every frame once the lead-in is over. True when it
    // played an ended music again from its beginning.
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
    float m_startSeconds;
    bool m_started = false;
};
