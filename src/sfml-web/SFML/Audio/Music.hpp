#pragma once

#include <SFML/Audio/SoundStream.hpp>
#include <SFML/System/InputStream.hpp>

namespace sf {

// A music decoded whole when opened, from Ogg Vorbis (Debian's
// stb_vorbis), and handed to the page whole: a page has no thread to
// stream it on, and the decoded minute fits in memory. Mono or stereo.
class Music : public SoundStream {
public:
    Music() = default;
    Music(Music&&) noexcept = default;

    // Reads the stream whole and decodes it; false, with the reason on
    // sf::err(), when it is no Ogg Vorbis the music can play, or there is
    // no sound device. The stream is not needed afterwards.
    [[nodiscard]] bool openFromStream(InputStream& stream);
};

} // namespace sf
