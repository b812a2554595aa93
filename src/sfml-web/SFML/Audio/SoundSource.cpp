/*
 * Gives the base class of the page's sounds its default constructor.
 */
#include <SFML/Audio/SoundSource.hpp>

#include <SFML/Audio/PlaybackDevice.hpp>

namespace sf {

SoundSource::SoundSource() : m_hasDevice(PlaybackDevice::open()) {}

} // namespace sf
