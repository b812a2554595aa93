#include <SFML/Audio/SoundStream.hpp>

#include <emscripten/emscripten.h>

#include <algorithm>
#include <utility>

namespace sf {

namespace {

// Seconds by which the audio context's clock runs ahead of what is heard:
// the browser's own account of its output latency, or of its processing
// latency where it gives no other.
// - Firefox is not asked: the first time a page asks once its sound runs,
//   Firefox asks its sound server, and when that meets the audio thread's
//   own work, the page freezes for good (3 shows in 33 on a busy machine
//   here; none in 40 that did not ask). Firefox says 0 for its processing
//   latency, so nothing is taken off, and it was heard some 30 ms behind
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

// The page's sounds, by handle: each an AudioBuffer on the audio context,
// and the source node playing it, if any.
EM_JS(int, createSound, (const short* samples, int frames, int channels, int sampleRate), {
    const context = typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
    if (!context)
        return 0;
    let buffer;
    try {
        buffer = context.createBuffer(channels, frames, sampleRate);
    } catch (error) {
        return 0;
    }
    const first = samples >> 1;
    for (let channel = 0; channel < channels; ++channel) {
        const data = buffer.getChannelData(channel);
        for (let frame = 0; frame < frames; ++frame)
            data[frame] = HEAP16[first + frame * channels + channel] / 32768;
    }
    Module.zolkeSounds = Module.zolkeSounds || [null];
    Module.zolkeSounds.push({ buffer: buffer, source: null });
    return Module.zolkeSounds.length - 1;
});

EM_JS(void, startSound, (int sound, double at, double offset), {
    const context = AL.currentCtx.audioCtx;
    const entry = Module.zolkeSounds[sound];
    entry.source = context.createBufferSource();
    entry.source.buffer = entry.buffer;
    entry.source.connect(context.destination);
    entry.source.start(at, offset);
});

EM_JS(void, stopSound, (int sound), {
    const entry = Module.zolkeSounds[sound];
    if (!entry.source)
        return;
    entry.source.stop();
    entry.source.disconnect();
    entry.source = null;
});

EM_JS(void, destroySound, (int sound), { Module.zolkeSounds[sound] = null; });

// The audio context's clock, in seconds, as it stands now. What a script
// reads of it stays where the browser last told it while the page was busy:
// Firefox tells it between tasks, and the first reading after a long task
// is behind by about as long. The clock runs on meanwhile at the pace of
// the page's own, so a reading is taken as far ahead of the page's clock as
// the freshest one lately, less 10 ms for each second the page was reading
// it often (which lets a clock that lost time come back within seconds). A
// clock that stands still while the page reads it often (a context that
// starts, or stalls) is taken as it reads. Never backwards.
EM_JS(double, contextTime, (), {
    const context = AL.currentCtx.audioCtx;
    const wall = performance.now() / 1000;
    const read = context.currentTime;
    const clock = Module.zolkeClock || (Module.zolkeClock = { read: -1, wall: 0, still: 0, lead: 0, time: 0 });
    const gap = wall - clock.wall;
    const often = gap < 0.05;
    if (read !== clock.read)
        clock.still = 0;
    else if (often)
        clock.still += gap;
    if (clock.read < 0 || clock.still > 0.05 || context.state !== 'running')
        clock.lead = read - wall;
    else
        clock.lead = Math.max(read - wall, clock.lead - (often ? 0.01 * gap : 0));
    clock.read = read;
    clock.wall = wall;
    clock.time = Math.max(clock.time, wall + clock.lead);
    return clock.time;
});

} // namespace

SoundStream::SoundStream()
{
    if (m_hasDevice)
        contextTime();
}

SoundStream::~SoundStream()
{
    if (m_sound == 0)
        return;
    stopSound(m_sound);
    destroySound(m_sound);
}

SoundStream::SoundStream(SoundStream&& other) noexcept
    : SoundSource(other), m_sound(std::exchange(other.m_sound, 0)), m_duration(other.m_duration),
      m_status(other.m_status), m_offset(other.m_offset), m_sourceOffset(other.m_sourceOffset),
      m_sourceStart(other.m_sourceStart)
{
}

bool SoundStream::setSamples(const short* samples, int frames, int channels, int sampleRate)
{
    if (!m_hasDevice)
        return false;
    stop();
    if (m_sound != 0)
        destroySound(m_sound);
    m_sound = createSound(samples, frames, channels, sampleRate);
    m_duration = m_sound != 0 ? static_cast<double>(frames) / sampleRate : 0.;
    return m_sound != 0;
}

SoundSource::Status SoundStream::getStatus() const
{
    return m_status == Status::Playing && hasEnded() ? Status::Stopped : m_status;
}

void SoundStream::play()
{
    if (m_sound == 0 || getStatus() == Status::Playing)
        return;
    m_offset = standing();
    startAt(contextTime() + startLead, m_offset);
}

void SoundStream::pause()
{
    if (getStatus() != Status::Playing)
        return;
    m_offset = std::clamp(played(), m_offset, m_duration);
    stopSound(m_sound);
    m_status = Status::Paused;
}

void SoundStream::stop()
{
    if (m_sound != 0)
        stopSound(m_sound);
    m_status = Status::Stopped;
    m_offset = 0.;
}

void SoundStream::setPlayingOffset(Time timeOffset)
{
    const double to = std::clamp(static_cast<double>(timeOffset.asSeconds()), 0., m_duration);
    if (getStatus() != Status::Playing) {
        if (m_status == Status::Playing)
            m_status = Status::Stopped;
        m_offset = to;
        return;
    }
    stopSound(m_sound);
    m_offset = to;
    // Sought before its start, it starts from there instead, at the same
    // moment; once under way, from the seek on.
    const double now = contextTime();
    if (now < m_sourceStart)
        startAt(m_sourceStart, to);
    else
        startAt(now + startLead, to + startLead);
}

// The position heard, not the one the context has rendered.
Time SoundStream::getPlayingOffset() const
{
    if (getStatus() != Status::Playing)
        return seconds(static_cast<float>(standing()));
    const double heard = std::clamp(played() - outputLatency(), m_offset, m_duration);
    return seconds(static_cast<float>(heard));
}

void SoundStream::startAt(double at, double offset)
{
    m_sourceStart = at;
    m_sourceOffset = offset;
    m_status = Status::Playing;
    if (offset < m_duration)
        startSound(m_sound, at, offset);
}

double SoundStream::played() const
{
    return m_sourceOffset + (contextTime() - m_sourceStart);
}

double SoundStream::standing() const
{
    return m_status == Status::Playing ? m_duration : m_offset;
}

bool SoundStream::hasEnded() const
{
    return played() >= m_duration;
}

} // namespace sf
