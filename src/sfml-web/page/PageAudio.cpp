#include "page/PageAudio.hpp"

#include "page/AudioContextClock.hpp"

#include <emscripten/emscripten.h>

#include <array>

namespace {

// The context and its sounds (page.js).
EM_JS(int, hasContext, (), { return Module.page.audio.context ? 1 : 0; });
// Whether the page has asked its context to run.
EM_JS(int, contextResumed, (), { return Module.page.audio.resumed ? 1 : 0; });

// currentTime, performance.now() in seconds, the state (0 running, 1
// suspended or unknown, 2 interrupted, 3 closed) and outputLatency (-1
// where not read or not offered) into `out`.
EM_JS(void, readContext, (double* out, int withLatency), {
    const context = Module.page.audio.context;
    const at = out >> 3;
    HEAPF64[at] = context.currentTime;
    HEAPF64[at + 1] = performance.now() / 1000;
    const state = ['running', 'suspended', 'interrupted', 'closed'].indexOf(context.state);
    HEAPF64[at + 2] = state < 0 ? 1 : state;
    HEAPF64[at + 3] = withLatency && typeof context.outputLatency === 'number' ? context.outputLatency : -1;
});

// The handle of the page's sound of the bytes (0 for none), its state (1
// decoded, 0 decoding, -1 failed), its duration and why it failed.
EM_JS(int, findSound, (const void* bytes, int size), {
    return Module.page.audio.find(HEAPU8.subarray(bytes, bytes + size));
});
EM_JS(int, soundState, (int sound), { return Module.page.audio.state(sound); });
EM_JS(double, soundDuration, (int sound), { return Module.page.audio.duration(sound); });
EM_JS(void, soundFailure, (int sound, char* out, int size), {
    stringToUTF8(Module.page.audio.failure(sound), out, size);
});

EM_JS(int, startPageSource, (int sound, double at, double offset), {
    return Module.page.audio.start(sound, at, offset);
});
EM_JS(void, stopPageSource, (int source, double at), { Module.page.audio.stop(source, at); });

AudioContextClock& pageClock()
{
    static AudioContextClock instance;
    return instance;
}

} // namespace

namespace PageAudio {

bool exists()
{
    return hasContext() != 0;
}

double heardTime()
{
    std::array<double, 4> raw{};
    // Asked its latency once it was asked to run, even before any of its
    // sound was heard, Firefox has frozen the page (docs/timing.md).
    readContext(raw.data(), contextResumed() ? 0 : 1);
    AudioContextClock::Reading reading;
    reading.contextTime = raw[0];
    reading.wallTime = raw[1];
    reading.state = static_cast<AudioContextClock::State>(static_cast<int>(raw[2]));
    if (raw[3] >= 0.)
        reading.outputLatency = raw[3];
    return pageClock().read(reading);
}

std::optional<Sound> sound(const void* bytes, std::size_t size, std::string& why)
{
    if (!exists()) {
        why = "the page has no audio context";
        return std::nullopt;
    }
    const int handle = findSound(bytes, static_cast<int>(size));
    const int state = soundState(handle);
    if (state > 0)
        return Sound{handle, soundDuration(handle)};
    if (state == 0) {
        why = "the browser is still decoding it";
        return std::nullopt;
    }
    std::array<char, 256> text{};
    soundFailure(handle, text.data(), static_cast<int>(text.size()));
    why = std::string("the browser could not decode it (") + text.data() + ")";
    return std::nullopt;
}

int startSource(int sound, double at, double offset)
{
    return startPageSource(sound, at, offset);
}

void stopSource(int source, std::optional<double> at)
{
    stopPageSource(source, at.value_or(0.));
}

} // namespace PageAudio
