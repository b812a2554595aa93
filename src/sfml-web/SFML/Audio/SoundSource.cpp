#include <SFML/Audio/SoundSource.hpp>

#include <SFML/System/Err.hpp>

#include <AL/alc.h>

#include <ostream>

namespace sf {

namespace {

// Opens the device and makes its context current the first time; true
// while there is one.
bool soundDeviceReady()
{
    static const bool ready = [] {
        ALCdevice* device = alcOpenDevice(nullptr);
        ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
        if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
            err() << "Failed to open the audio device" << std::endl;
            return false;
        }
        return true;
    }();
    return ready;
}

} // namespace

SoundSource::SoundSource() : m_hasDevice(soundDeviceReady()) {}

} // namespace sf
