#pragma once

#include <SFML/System/Time.hpp>

// Which scene the music's playing position shows.
enum class ActiveScene { Scene0, Scene1, Scene1_5, Scene2, Scene3, None };

// The scene of music time `musicSeconds`, by the bounds of ShowTimes. Each
// bound belongs to the scene it starts.
ActiveScene sceneAt(float musicSeconds);

// Where the show stands by its loop clock (counted from its first frame):
// black frames before the music starts, then the scenes, then over.
enum class ShowPhase { LeadIn, Playing, Over };

// The lead-in lasts ShowTimes::leadIn; the show is over only once the clock
// is beyond ShowTimes::end.
ShowPhase phaseAt(float loopSeconds);

// The frame rate the show is stepped at in hand-driven time unless asked
// otherwise: a capture's standard video and its stills, and the frames run
// through undrawn before a live start later than the beginning. A still is
// the same picture wherever it is drawn only at the same rate.
constexpr unsigned standardFps = 60;

// Loop-clock time of frame `frame` of a show rendered at `fps` frames per
// second. Rounded from the exact time, so that no error piles up over the
// frames of a minute.
sf::Time frameTime(long frame, unsigned fps);

// Frames of a whole show rendered at `fps`: every frame whose loop-clock
// time is not beyond the end.
long frameCount(unsigned fps);
// The frame of a show rendered at `fps` that is on screen at music time
// `musicSeconds`: the last one that starts at or before it.
long frameAt(float musicSeconds, unsigned fps);

// The scene's class name ("Scene1_5"), or "none".
const char* sceneName(ActiveScene scene);
