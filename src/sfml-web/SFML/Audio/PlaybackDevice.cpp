#include <SFML/Audio/PlaybackDevice.hpp>

#include <SFML/System/Err.hpp>

#include <AL/alc.h>

#include <ostream>

namespace sf::PlaybackDevice {

namespace {

constexpr const char* deviceName = "Web Audio";

// Whether the device was asked for, and whether it opened.
std::optional<bool> opened;

} // namespace

bool open()
{
    if (!opened) {
        ALCdevice* device = alcOpenDevice(nullptr);
        ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
        opened = context != nullptr && alcMakeContextCurrent(context) != ALC_FALSE;
        if (!*opened)
            err() << "Failed to open the audio device" << std::endl;
    }
    return *opened;
}

std::optional<std::string> getDevice()
{
    if (opened && *opened)
        return deviceName;
    return std::nullopt;
}

} // namespace sf::PlaybackDevice
