#include <SFML/Audio/SoundStream.hpp>

#include <AL/al.h>

#include <emscripten/emscripten.h>

#include <algorithm>

namespace sf {

namespace {

// Seconds by which the position OpenAL reports, which follows the audio
// context's clock, runs ahead of what is heard: the browser's own account of
// its output latency, or of its processing latency where it gives no other.
// WebKit measures its output latency only on Apple's systems and says 0
// elsewhere; WebKitGTK's output through GStreamer and PulseAudio was heard
// 55 to 60 ms behind its context's clock, so a browser that offers the
// figure but says 0 is taken to lag by 50 ms, which leaves the picture a
// little ahead rather than behind.
EM_JS(double, outputLatency, (), {
    const context = typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
    if (!context)
        return 0;
    if (context.outputLatency === 0)
        return 0.05;
    return context.outputLatency || context.baseLatency || 0;
});

} // namespace

void SoundStream::play()
{
    if (m_source != 0)
        alSourcePlay(m_source);
}

void SoundStream::pause()
{
    if (m_source != 0)
        alSourcePause(m_source);
}

void SoundStream::stop()
{
    if (m_source == 0)
        return;
    alSourceStop(m_source);
    if (m_bufferStart != Time::Zero) {
        onSeek(Time::Zero);
        m_bufferStart = Time::Zero;
    }
}

void SoundStream::setPlayingOffset(Time timeOffset)
{
    if (m_source == 0)
        return;
    const bool playing = getStatus() == Playing;
    alSourceStop(m_source);
    onSeek(timeOffset);
    m_bufferStart = timeOffset;
    if (playing)
        alSourcePlay(m_source);
}

// The position heard, not the one the context has rendered.
Time SoundStream::getPlayingOffset() const
{
    ALfloat seconds = 0.f;
    if (m_source != 0)
        alGetSourcef(m_source, AL_SEC_OFFSET, &seconds);
    const double heard = std::max(0., static_cast<double>(seconds) - outputLatency());
    return m_bufferStart + sf::seconds(static_cast<float>(heard));
}

} // namespace sf
