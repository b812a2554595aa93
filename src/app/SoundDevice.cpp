#include "app/SoundDevice.hpp"

#include "platform/QuietSoundLibraries.hpp"

#include <SFML/Audio/PlaybackDevice.hpp>
#include <SFML/System/Err.hpp>

#include <ostream>
#include <sstream>
#include <string>

namespace {

// The name miniaudio gives its null device, which keeps time as a sound
// card would and plays to no one.
constexpr const char* nullDeviceName = "NULL Playback Device";

} // namespace

std::optional<sf::Music> openSoundDevice()
{
    std::ostringstream said;
    std::optional<sf::Music> music;
    {
        const QuietSoundLibraries quiet;
        std::streambuf* const err = sf::err().rdbuf(said.rdbuf());
        music.emplace();
        sf::err().rdbuf(err);
    }

    const std::optional<std::string> device = sf::PlaybackDevice::getDevice();
    if (!device) {
        sf::err() << "Playing without sound: SFML finds no sound device to play on; following the show clock"
                  << std::endl;
        return std::nullopt;
    }
    if (*device == nullDeviceName)
        sf::err() << "No sound device: the music plays unheard, on the clock of SFML's null device" << std::endl;
    else
        sf::err() << said.str() << std::flush;
    return music;
}
