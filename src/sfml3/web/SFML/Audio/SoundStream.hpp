#pragma once

#include <SFML/Audio/SoundSource.hpp>
#include <SFML/System/Time.hpp>

namespace sf {

// A sound played from its beginning to its end: play() starts it (again
// from the beginning unless it is paused), stop() rewinds it, and the
// playing offset is the source's own.
class SoundStream : public SoundSource {
public:
    void play();
    void pause();
    void stop();
    void setPlayingOffset(Time timeOffset);
    Time getPlayingOffset() const;

protected:
    SoundStream() = default;
};

} // namespace sf
