#pragma once

#include <SFML/Audio/SoundStream.hpp>
#include <SFML/System/InputStream.hpp>

namespace sf {

// A music the page decoded (page.js decodes it with the browser's own
// decoder while the page loads): opening it finds that sound by the
// stream's bytes, so that every show of the page plays the one decoded
// copy.
class Music : public SoundStream {
public:
    Music() = default;
    Music(Music&&) noexcept = default;

    // Reads the stream whole and finds the page's sound of it; false, with
    // the reason on sf::err(), when the browser could not decode it, has not
    // yet, or the page has no audio context. The stream is not needed
    // afterwards.
    [[nodiscard]] bool openFromStream(InputStream& stream);
};

} // namespace sf
