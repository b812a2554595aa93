#pragma once

namespace sf {

// Something that plays sound on the page's audio context (page.js), which
// the page makes before the viewer's click and keeps for its life.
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
    SoundSource() = default;
};

} // namespace sf
