#pragma once

// 16-bit PCM WAV files, interleaved, written and read by hand: the synth
// needs no audio device, and the tests read back exactly what was written.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct PcmAudio {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples; // interleaved, frames x channels
};

std::vector<std::uint8_t> encodeWav(const PcmAudio& audio);

// Reads a canonical 16-bit PCM WAV (chunks other than "fmt " and "data" are
// skipped). Throws std::runtime_error on anything else or on damage.
PcmAudio decodeWav(const std::vector<std::uint8_t>& bytes);

} // namespace tools
