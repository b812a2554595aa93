#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The page's audio context as the page's SFML reaches it. The context and
// the sounds it has decoded are the page's own (page.js, Module.page.audio):
// made and decoded before the viewer's click, resumed within it. The calls
// here hand raw values over, both ways; the page's one AudioContextClock
// turns its readings into the time heard.
namespace PageAudio {

// How long after a sound is asked to start or to move it is heard: it is
// handed to the context this far ahead, which covers the output's latency
// and the rest of the script's task (an engine may take a start only once
// the task ends).
constexpr double handOver = 0.1;

// Whether the page has an audio context to play on.
bool exists();

// The context time heard now. Its latency figures are read only until the
// page has asked the context to run.
double heardTime();

// A sound the page decoded: its handle and its length in seconds.
struct Sound {
    int handle;
    double duration;
};

// The page's decoded sound of the encoded `bytes`, decoded while the page
// loaded; nothing, with `why` set, when the browser could not decode them,
// or has not yet.
std::optional<Sound> sound(const void* bytes, std::size_t size, std::string& why);

// Plays `sound` from `offset` seconds into it, heard from context time
// `at`; the source's handle.
int startSource(int sound, double at, double offset);
// Ends the source `source` at context time `at`, or at once for none.
void stopSource(int source, std::optional<double> at);

} // namespace PageAudio
