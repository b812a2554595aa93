#pragma once

#include <SFML/Audio/SoundSource.hpp>
#include <SFML/System/Time.hpp>

#include <vector>

namespace sf {

// A sound played from a point of its own to its end, as SFML's streams
// are: play() starts it from where it stands, stop() rewinds it,
// setPlayingOffset() moves it. A subclass hands it a sound the page decoded
// (setSound). The page plays it on its audio context, one buffer source
// from each start or move, each heard PageAudio::handOver after it was asked
// for, the one before it ending where it begins: a move leaves no gap.
//
// Its playing offset runs ahead of what is heard by that hand-over, as
// SFML's on the desktop runs ahead by the sound output's buffer: it is what
// will be heard that much later, counted on the heard time of the page's
// clock, so it starts from where the stream was played or sought and never
// jumps but where it was sought.
class SoundStream : public SoundSource {
public:
    ~SoundStream() override;
    // The sound's sources go with the stream moved from, which is left
    // without them.
    SoundStream(SoundStream&& other) noexcept;

    [[nodiscard]] Status getStatus() const override;

    void play();
    void stop();
    void setPlayingOffset(Time timeOffset);
    [[nodiscard]] Time getPlayingOffset() const;

protected:
    SoundStream() = default;

    // The page's decoded sound `sound`, `duration` seconds long; stopped.
    void setSound(int sound, double duration);

private:
    // A source of the sound heard from context time `start`, `offset`
    // seconds into the sound; it plays until the next one's start.
    struct Segment {
        int source;
        double start;
        double offset;
    };

    void startSegment(double at, double offset);
    void stopSources();

    int m_sound = 0;
    double m_duration = 0.;
    bool m_playing = false;
    // Where a stream that does not play stands.
    double m_offset = 0.;
    // The source being left and the one taking over, or the one playing.
    std::vector<Segment> m_segments;
};

} // namespace sf
