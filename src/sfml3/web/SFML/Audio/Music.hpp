#pragma once

#include <SFML/Audio/SoundStream.hpp>
#include <SFML/System/InputStream.hpp>

#include <cstdlib>
#include <memory>

namespace sf {

// A music decoded whole when opened, from Ogg Vorbis (Debian's
// stb_vorbis), and played from one OpenAL buffer: a page has no thread to
// stream it on, and the decoded minute fits in memory. Mono or stereo.
class Music : public SoundStream {
public:
    Music() = default;
    ~Music() override;

    // Reads the stream whole and decodes it; false, with the reason on
    // sf::err(), when it is no Ogg Vorbis the music can play, or there is
    // no sound device. The stream is not needed afterwards.
    bool openFromStream(InputStream& stream);

protected:
    void onSeek(Time timeOffset) override;

private:
    // 16-bit samples, interleaved, as the decoder allocated them.
    std::unique_ptr<short, decltype(&std::free)> m_samples{nullptr, &std::free};
    int m_frames = 0;
    int m_channels = 0;
    int m_sampleRate = 0;
    unsigned int m_buffer = 0;
};

} // namespace sf
