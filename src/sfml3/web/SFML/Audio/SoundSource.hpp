#pragma once

namespace sf {

// Something that plays sound: one OpenAL source (emscripten's OpenAL, on
// the page's Web Audio). The first one opens the sound device, which then
// stays open for the page's life, its context current, as SFML keeps it
// while sounds exist; without a device (no Web Audio) it says so once on
// sf::err() and its sources play nothing.
class SoundSource {
public:
    enum Status { Stopped, Paused, Playing };

    virtual ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    virtual Status getStatus() const;

protected:
    SoundSource();

    // 0 without a sound device.
    unsigned int m_source = 0;
};

} // namespace sf
