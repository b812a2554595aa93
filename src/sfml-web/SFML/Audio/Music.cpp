#include <SFML/Audio/Music.hpp>

#include "page/PageAudio.hpp"

#include <SFML/System/Err.hpp>

#include <optional>
#include <ostream>
#include <string>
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
    const std::vector<unsigned char> file = readWhole(stream);
    if (file.empty()) {
        err() << "Failed to open the music: its stream could not be read" << std::endl;
        return false;
    }
    std::string why;
    const std::optional<PageAudio::Sound> sound = PageAudio::sound(file.data(), file.size(), why);
    if (!sound) {
        err() << "Failed to open the music: " << why << std::endl;
        return false;
    }
    setSound(sound->handle, sound->duration);
    // The context's clock read as the music opens, before the viewer's
    // click has asked it to run: only then may it be asked its latency.
    static_cast<void>(PageAudio::heardTime());
    return true;
}

} // namespace sf
