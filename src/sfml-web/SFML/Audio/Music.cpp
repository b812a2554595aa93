#include <SFML/Audio/Music.hpp>

#include <SFML/System/Err.hpp>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

namespace sf {

namespace {

// The whole stream, or nothing when it cannot be read.
std::vector<unsigned char> readWhole(InputStream& stream)
{
    const std::optional<std::size_t> size = stream.getSize();
    if (!size || *size == 0 || stream.seek(0) != std::optional<std::size_t>(0))
        return {};
    std::vector<unsigned char> bytes(*size);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::optional<std::size_t> got = stream.read(bytes.data() + done, bytes.size() - done);
        if (!got || *got == 0)
            return {};
        done += *got;
    }
    return bytes;
}

} // namespace

bool Music::openFromStream(InputStream& stream)
{
    stop();
    if (!m_hasDevice) {
        err() << "Failed to open the music: there is no sound device" << std::endl;
        return false;
    }
    const std::vector<unsigned char> file = readWhole(stream);
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    const int frames = file.empty() ? -1
                                    : stb_vorbis_decode_memory(file.data(), static_cast<int>(file.size()), &channels,
                                                               &sampleRate, &decoded);
    const std::unique_ptr<short, decltype(&std::free)> samples(decoded, &std::free);
    if (frames <= 0 || (channels != 1 && channels != 2)) {
        err() << "The music is not Ogg Vorbis of one or two channels" << std::endl;
        return false;
    }
    if (!setSamples(samples.get(), frames, channels, sampleRate)) {
        err() << "Failed to open the music: the page could not hold its samples" << std::endl;
        return false;
    }
    return true;
}

} // namespace sf
