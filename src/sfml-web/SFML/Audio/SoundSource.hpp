#pragma once

namespace sf {

// Something that plays sound on the page's audio context. The first one
// opens the sound device, emscripten's OpenAL, whose context is the
// browser's audio context; it then stays open for the page's life, as SFML
// keeps its device while sounds exist. Without a device (no Web Audio) it
// says so once on sf::err() and its sounds play nothing.
class SoundSource {
public:
    enum class Status { Stopped, Paused, Playing };

    SoundSource(const SoundSource&) = default;
    SoundSource& operator=(const SoundSource&) = default;
    virtual ~SoundSource() = default;

    // The page's sounds are never placed in space: they play as they were
    // mixed, whatever this says.
    void setSpatializationEnabled(bool) {}

    [[nodiscard]] virtual Status getStatus() const = 0;

protected:
    SoundSource();

    // Whether there is a sound device to play on.
    bool m_hasDevice = false;
};

} // namespace sf
