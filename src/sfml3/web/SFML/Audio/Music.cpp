/*
 * Decodes an Ogg Vorbis stream into memory and feeds it to the OpenAL source inherited from
 * SoundSource. openFromStream reads and decodes everything, keeps the samples and fills the buffer
 * from the start; after that SoundStream calls onSeek whenever the sound has to begin elsewhere.
 * The samples stay in memory because each seek uploads the rest of them again from the new
 * position.
 */
#include <SFML/Audio/Music.hpp>

#include <SFML/System/Err.hpp>

#include <AL/al.h>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

namespace sf {

namespace {

// The whole stream, or nothing when it cannot be read.
std::vector<unsigned char> readWhole(InputStream& stream)
{
    const Int64 size = stream.getSize();
    if (size <= 0 || stream.seek(0) != 0)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    // A read may deliver less than was asked for, so it repeats until the buffer is full; an early
    // end or an error gives an empty result, never a truncated file.
    while (done < bytes.size()) {
        const Int64 got = stream.read(bytes.data() + done, static_cast<Int64>(bytes.size() - done));
        if (got <= 0)
            return {};
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

} // namespace

// OpenAL refuses to delete a buffer that a source still holds, so it is detached first. The source
// itself is left to the base destructor, which runs afterwards.
Music::~Music()
{
    if (m_source != 0) {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
    }
    if (m_buffer != 0)
        alDeleteBuffers(1, &m_buffer);
}

bool Music::openFromStream(InputStream& stream)
{
    // Besides silencing the old music, this sets the stream's buffer start back to zero, which the
    // onSeek at the end does not do itself.
    stop();
    if (m_source == 0) {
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
    // Takes ownership before the checks, so a decoded sound that is refused is freed too. The
    // members change only after the checks, so a failed open keeps the previous samples.
    std::unique_ptr<short, decltype(&std::free)> samples(decoded, &std::free);
    if (frames <= 0 || (channels != 1 && channels != 2)) {
        err() << "The music is not Ogg Vorbis of one or two channels" << std::endl;
        return false;
    }
    m_samples = std::move(samples);
    m_frames = frames;
    m_channels = channels;
    m_sampleRate = sampleRate;
    if (m_buffer == 0)
        alGenBuffers(1, &m_buffer);
    onSeek(Time::Zero);
    return true;
}

void Music::onSeek(Time timeOffset)
{
    // Turns the time into a frame index held between 0 and m_frames: 1.5 s at 44100 Hz is frame
    // 66150, which in stereo is 132300 shorts into the samples.
    const auto first = static_cast<int>(
        std::clamp<Int64>(timeOffset.asMicroseconds() * m_sampleRate / 1000000, 0, static_cast<Int64>(m_frames)));
    // The buffer cannot be refilled while a source holds it, so it is detached, filled and
    // attached again. Detaching in turn needs a source that is not playing.
    alSourcei(m_source, AL_BUFFER, 0);
    alBufferData(m_buffer, m_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 m_samples.get() + static_cast<std::size_t>(first) * static_cast<std::size_t>(m_channels),
                 static_cast<ALsizei>(static_cast<std::size_t>(m_frames - first) *
                                      static_cast<std::size_t>(m_channels) * sizeof(short)),
                 m_sampleRate);
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
}

} // namespace sf
