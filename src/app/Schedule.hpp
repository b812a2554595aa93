#pragma once

#include <SFML/System/Time.hpp>

// Which scene the music's playing position shows.
enum class ActiveScene { Scene0, Scene1, Scene1_5, Scene2, Scene3, None };

// Music seconds at which each scene takes over; the last one ends Scene3.
namespace ScheduleTimes {
constexpr float scene1 = 5.581f;
constexpr float scene1_5 = 30.f;
constexpr float scene2 = 31.f;
constexpr float scene3 = 51.f;
constexpr float end = 65.f;
} // namespace ScheduleTimes

// Each boundary belongs to the scene it starts.
ActiveScene sceneAt(float musicSeconds);

// Where the show stands by its loop clock (counted from its first frame):
// black frames before the music starts, then the scenes, then over.
enum class ShowPhase { LeadIn, Playing, Over };

// Loop-clock seconds after which the show is over.
constexpr float showEnd = 60.f;

// The lead-in lasts MusicClock::leadIn; the show is over only once the clock
// is beyond showEnd.
ShowPhase phaseAt(float loopSeconds);

// Loop-clock time of frame `frame` of a show rendered at `fps` frames per
// second. Rounded from the exact time, so that no error piles up over the
// frames of a minute.
sf::Time frameTime(long frame, unsigned fps);

// The scene's class name ("Scene1_5"), or "none".
const char* sceneName(ActiveScene scene);
