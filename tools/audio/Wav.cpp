#include "Wav.hpp"

#include <cstring>
#include <stdexcept>

namespace tools {

namespace {

void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
}

std::uint32_t get(const std::vector<std::uint8_t>& in, std::size_t at, int bytes)
{
    if (at + static_cast<std::size_t>(bytes) > in.size())
        throw std::runtime_error("WAV data ends early");
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    return value;
}

bool tagAt(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag)
{
    return at + 4 <= in.size() && std::memcmp(&in[at], tag, 4) == 0;
}

} // namespace

std::vector<std::uint8_t> encodeWav(const PcmAudio& audio)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2u);
    std::vector<std::uint8_t> out;
    out.reserve(44u + dataBytes);
    for (const char c : {'R', 'I', 'F', 'F'})
        out.push_back(static_cast<std::uint8_t>(c));
    put(out, 36u + dataBytes, 4);
    for (const char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
        out.push_back(static_cast<std::uint8_t>(c));
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, static_cast<std::uint32_t>(audio.channels), 2);
    put(out, static_cast<std::uint32_t>(audio.sampleRate), 4);
    put(out, static_cast<std::uint32_t>(audio.sampleRate * audio.channels * 2), 4);
    put(out, static_cast<std::uint32_t>(audio.channels * 2), 2);
    put(out, 16, 2);
    for (const char c : {'d', 'a', 't', 'a'})
        out.push_back(static_cast<std::uint8_t>(c));
    put(out, dataBytes, 4);
    for (const std::int16_t s : audio.samples)
        put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

PcmAudio decodeWav(const std::vector<std::uint8_t>& in)
{
    if (!tagAt(in, 0, "RIFF") || !tagAt(in, 8, "WAVE"))
        throw std::runtime_error("not a WAV file");
    PcmAudio audio;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= in.size()) {
        const std::uint32_t length = get(in, at + 4, 4);
        const std::size_t body = at + 8;
        if (length > in.size() - body)
            throw std::runtime_error("a WAV chunk runs past the end of the file");
        if (tagAt(in, at, "fmt ")) {
            if (length < 16 || get(in, body, 2) != 1 || get(in, body + 14, 2) != 16)
                throw std::runtime_error("only 16-bit PCM WAV is supported");
            audio.channels = static_cast<int>(get(in, body + 2, 2));
            audio.sampleRate = static_cast<int>(get(in, body + 4, 4));
            if (audio.channels < 1 || audio.sampleRate < 1)
                throw std::runtime_error("the WAV format chunk is damaged");
            haveFormat = true;
        } else if (tagAt(in, at, "data")) {
            if (!haveFormat)
                throw std::runtime_error("the WAV data comes before its format");
            audio.samples.resize(length / 2u);
            for (std::size_t i = 0; i < audio.samples.size(); ++i)
                audio.samples[i] = static_cast<std::int16_t>(get(in, body + 2 * i, 2));
            return audio;
        }
        at = body + length + (length & 1u);
    }
    throw std::runtime_error("the WAV file has no data");
}

} // namespace tools
