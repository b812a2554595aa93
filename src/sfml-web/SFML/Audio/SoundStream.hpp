#pragma once

#include <SFML/Audio/SoundSource.hpp>
#include <SFML/System/Time.hpp>

namespace sf {

// A sound played from a point of its own to its end, as SFML's streams
// are: play() starts it from where it stands (or resumes it when paused),
// stop() rewinds it, setPlayingOffset() moves it. A subclass hands it its
// samples once (setSamples). The page plays them on its audio context, one
// buffer source at a time, started at a context time and an offset chosen
// here, so that the position is counted on the context's clock.
//
// Each start is set startLead ahead on that clock. Firefox hands a start
// to its audio thread only when the script's task ends, and its clock as a
// script reads it can be tens of milliseconds old: a start meant for "now"
// is heard later than the position would say, by as much as that. A
// stream started from rest, or sought before its start, stands where it is
// until then; one sought while under way tells its position on from the
// seek, as if heard at once, and is heard from startLead later.
class SoundStream : public SoundSource {
public:
    // Seconds ahead on the context's clock at which a start is set.
    static constexpr double startLead = 0.25;

    ~SoundStream() override;
    // The sound goes with the stream moved from, which is left without one.
    SoundStream(SoundStream&& other) noexcept;

    [[nodiscard]] Status getStatus() const override;

    void play();
    void pause();
    void stop();
    void setPlayingOffset(Time timeOffset);
    [[nodiscard]] Time getPlayingOffset() const;

protected:
    // Reads the context's clock once: the decoding of a sound is a long
    // task, and the clock read after it is taken from this reading.
    SoundStream();

    // The sound: `frames` frames of `channels` 16-bit samples, interleaved,
    // at `sampleRate`, which the page copies. False when there is no sound
    // device, or the page could not hold them.
    bool setSamples(const short* samples, int frames, int channels, int sampleRate);

private:
    // Starts the sound's source at context time `at` from `offset` seconds
    // into the sound.
    void startAt(double at, double offset);
    // Seconds into the sound that the source plays at this moment, before
    // the output's latency, beyond the end once it has ended.
    double played() const;
    bool hasEnded() const;
    // Where a stream that is not playing stands: at its end once it has
    // played to it, else where it was stopped, paused or sought.
    double standing() const;

    // The page's handle of the sound; 0 for none.
    int m_sound = 0;
    double m_duration = 0.;
    Status m_status = Status::Stopped;
    // Where the sound stands while stopped or paused; while playing, the
    // least position it tells (where it was started or sought to).
    double m_offset = 0.;
    // Where the playing source starts in the sound, and when.
    double m_sourceOffset = 0.;
    double m_sourceStart = 0.;
};

} // namespace sf
