/*
 * Moves interleaved 16-bit samples between memory and sound files, turning failed opens and short
 * reads into exceptions that name the path.
 */
#include "audio/Wav.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>

#include <stdexcept>

namespace tools {

void writeWav(const std::string& path, const PcmAudio& audio)
{
    // Checked before the casts below, which would turn a negative value into a huge unsigned one.
    if (audio.sampleRate < 1 || audio.channels < 1)
        throw std::runtime_error("cannot write '" + path + "': no sample rate or no channels");
    sf::OutputSoundFile file;
    if (!file.openFromFile(path, static_cast<unsigned>(audio.sampleRate), static_cast<unsigned>(audio.channels)))
        throw std::runtime_error("cannot create '" + path + "'");
    // SFML counts single samples here, not frames: one stereo frame counts as two.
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
    // The count already covers all channels, so it isn't multiplied by the channel count.
    audio.samples.resize(static_cast<std::size_t>(file.getSampleCount()));
    const sf::Uint64 read = file.read(audio.samples.data(), audio.samples.size());
    // The buffer was sized from the announced count, so a short read would leave zeros at its end.
    if (read != audio.samples.size())
        throw std::runtime_error("the sound file '" + path + "' ends after " + std::to_string(read) + " of its " +
                                 std::to_string(audio.samples.size()) + " samples");
    return audio;
}

} // namespace tools
