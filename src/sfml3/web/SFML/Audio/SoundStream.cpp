#include <SFML/Audio/SoundStream.hpp>

#include <AL/al.h>

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace sf {

namespace {

// Seconds by which the position OpenAL reports, which follows the audio
// context's clock, runs ahead of what is heard: the browser's own account of
// its output latency, or of its processing latency where it gives no other.
// - Firefox is not asked: the first time a page asks once its sound runs,
//   Firefox asks its sound server, and when that meets the audio thread's
//   own work, the page freezes for good (3 shows in 33 on a busy machine
//   here; none in 40 that did not ask). Firefox says 0 for its processing
//   latency, so nothing is taken off, and it was heard 20 to 25 ms behind
//   its context's clock.
// - WebKit measures its output latency only on Apple's systems and says 0
//   elsewhere; WebKitGTK's output through GStreamer and PulseAudio was heard
//   55 to 60 ms behind its context's clock, so a browser that offers the
//   figure but says 0 is taken to lag by 50 ms, which leaves the picture a
//   little ahead rather than behind.
EM_JS(double, outputLatency, (), {
    const context = typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
    if (!context)
        return 0;
    if ('mozInnerScreenX' in window)
        return context.baseLatency || 0;
    if (context.outputLatency === 0)
        return 0.05;
    return context.outputLatency || context.baseLatency || 0;
});

// The sources whose start is pending, by their OpenAL name: a stream may be
// gone, and its name given to another, before the task runs.
std::unordered_set<unsigned int>& pendingStarts()
{
    static std::unordered_set<unsigned int> sources;
    return sources;
}

} // namespace

SoundStream::~SoundStream()
{
    pendingStarts().erase(m_source);
}

SoundSource::Status SoundStream::getStatus() const
{
    return pendingStarts().count(m_source) != 0 ? Playing : SoundSource::getStatus();
}

void SoundStream::play()
{
    if (m_source == 0 || !pendingStarts().insert(m_source).second)
        return;
    emscripten_async_call(&SoundStream::startPending, reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_source)),
                          0);
}

void SoundStream::startPending(void* source)
{
    const auto name = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(source));
    if (pendingStarts().erase(name) != 0)
        alSourcePlay(name);
}

void SoundStream::pause()
{
    if (m_source == 0)
        return;
    pendingStarts().erase(m_source);
    alSourcePause(m_source);
}

void SoundStream::stop()
{
    if (m_source == 0)
        return;
    pendingStarts().erase(m_source);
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
        play();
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
