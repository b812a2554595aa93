#pragma once

#include <SFML/Audio/SoundSource.hpp>
#include <SFML/System/Time.hpp>

namespace sf {

// A sound played from a point of its own to its end: play() starts it (or
// resumes it when paused), stop() rewinds it to its beginning, and
// setPlayingOffset() moves it, as SFML's streams do. The source plays one
// buffer that a subclass fills from a given time (onSeek): emscripten's
// OpenAL mistells the offset of a source sought while playing, but tells
// that of a buffer played from its start, to which the buffer's own start
// is added.
//
// play() starts the source in a task of its own, just after the caller's:
// Firefox hands a sound's start to its audio thread only when the script's
// task ends, and plays it from its beginning then, so a start followed by
// a frame's drawing in the same task would be heard later than the
// position says by the rest of the frame. Until it has started, the stream
// says it is playing and stands at its offset.
class SoundStream : public SoundSource {
public:
    ~SoundStream() override;

    Status getStatus() const override;

    void play();
    void pause();
    void stop();
    void setPlayingOffset(Time timeOffset);
    Time getPlayingOffset() const;

protected:
    SoundStream() = default;

    // Makes the source's buffer hold the sound from `timeOffset` on; the
    // source is stopped.
    virtual void onSeek(Time timeOffset) = 0;

private:
    // The task that starts a source whose start is still pending.
    static void startPending(void* source);

    // Where the source's buffer begins in the sound.
    Time m_bufferStart;
};

} // namespace sf
