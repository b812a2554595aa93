#pragma once

// 16-bit PCM WAV files through SFML's sound-file classes, the same decoder
// the show streams its music with, so the tests read back exactly what the
// show will play.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct PcmAudio {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples; // interleaved, frames x channels
};

// Writes a 16-bit PCM WAV file. Throws std::runtime_error, naming the path,
// when the file cannot be written.
void writeWav(const std::string& path, const PcmAudio& audio);

// Reads a sound file SFML decodes (a 16-bit PCM WAV, for the tools). Throws
// std::runtime_error, naming the path, when it cannot be opened or holds
// fewer samples than its header announces.
PcmAudio readWav(const std::string& path);

} // namespace tools
