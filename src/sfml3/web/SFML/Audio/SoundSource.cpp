/*
 * Opens the sound device on first use and gives each object one OpenAL source. A source id of 0
 * marks the lack of a device, and the methods here test it before they make an OpenAL call, since
 * there may be no context to receive one.
 */
#include <SFML/Audio/SoundSource.hpp>

#include <SFML/System/Err.hpp>

#include <AL/al.h>
#include <AL/alc.h>

#include <ostream>

namespace sf {

namespace {

// Opens the device and makes its context current the first time; true
// while there is one.
bool soundDeviceReady()
{
    // The static initialiser runs once and its result is kept, so a failed opening is reported a
    // single time and not tried again by later sources.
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

SoundSource::SoundSource()
{
    if (soundDeviceReady())
        alGenSources(1, &m_source);
}

SoundSource::~SoundSource()
{
    if (m_source != 0) {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
    }
}

SoundSource::Status SoundSource::getStatus() const
{
    if (m_source == 0)
        return Stopped;
    // Starts as stopped so that a query that writes nothing still gives a valid answer. A source
    // that has never played is in AL's initial state and reaches the default case, hence Stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    switch (state) {
    case AL_PLAYING: return Playing;
    case AL_PAUSED: return Paused;
    default: return Stopped;
    }
}

} // namespace sf
