#include "app/SoundDevice.hpp"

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
    std::streambuf* const err = sf::err().rdbuf(said.rdbuf());
    sf::Music music;
    sf::err().rdbuf(err);

    const std::optional<std::string> device = sf::PlaybackDevice::getDevice();
    if (!device) {
        std::string reason = said.str().substr(0, said.str().find('\n'));
        if (reason.empty())
            reason = "SFML says nothing more";
        sf::err() << "Playing without sound: there is no sound device (" << reason << "); following the show clock"
                  << std::endl;
        return std::nullopt;
    }
    if (*device == nullDeviceName)
        sf::err() << "No sound device: the music plays unheard, on the clock of SFML's null device" << std::endl;
    else
        sf::err() << said.str() << std::flush;
    return music;
}
