/*
 * Moves interleaved 16-bit samples between a PcmAudio and a sound file through SFML. Lengths on
 * both sides count single samples rather than frames, so one second of stereo at 44100 Hz is 88200
 * of them.
 */
#include "audio/Wav.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>

#include <SFML/Audio/SoundChannel.hpp>

#include <stdexcept>
#include <vector>

namespace tools {

void writeWav(const std::string& path, const PcmAudio& audio)
{
    // Tested before the cast to unsigned below, which would turn a negative rate into a huge
    // positive one.
    if (audio.sampleRate < 1)
        throw std::runtime_error("cannot write '" + path + "': no sample rate");
    // Names the speaker for each interleaved position: in stereo the even samples go left and the
    // odd ones right.
    std::vector<sf::SoundChannel> channels;
    if (audio.channels == 1)
        channels = {sf::SoundChannel::Mono};
    else if (audio.channels == 2)
        channels = {sf::SoundChannel::FrontLeft, sf::SoundChannel::FrontRight};
    else
        throw std::runtime_error("cannot write '" + path + "': only mono and stereo are written, not " +
                                 std::to_string(audio.channels) + " channels");
    sf::OutputSoundFile file;
    if (!file.openFromFile(path, static_cast<unsigned>(audio.sampleRate), static_cast<unsigned>(audio.channels),
                           channels))
        throw std::runtime_error("cannot create '" + path + "'");
    file.write(audio.samples.data(), audio.samples.size());
}

PcmAudio readWav(const std::string& path)
{
    sf::InputSoundFile file;
    if (!file.openFromFile(path))
        throw std::runtime_error("cannot read the sound file '" + path + "'");
    PcmAudio audio;
    audio.sampleRate = static_cast<int>(file.getSampleRate());
    audio.channels = static_cast<int>(file.getChannelCount());
    // SFML's count already includes all channels, so it isn't multiplied by the channel number.
    audio.samples.resize(static_cast<std::size_t>(file.getSampleCount()));
    // A truncated file yields fewer samples than announced, which would leave zeros at the
    // buffer's end.
    const std::uint64_t read = file.read(audio.samples.data(), audio.samples.size());
    if (read != audio.samples.size())
        throw std::runtime_error("the sound file '" + path + "' ends after " + std::to_string(read) + " of its " +
                                 std::to_string(audio.samples.size()) + " samples");
    return audio;
}

} // namespace tools
