#pragma once

#include <SFML/System/Vector2.hpp>

namespace sf {

// What SFML draws into. The show draws through its own layer on top
// (DDD::RenderTarget3D), which asks a target for its size and its context
// only.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    [[nodiscard]] virtual Vector2u getSize() const = 0;
    // Makes the target's context current (or not); true when done.
    [[nodiscard]] virtual bool setActive(bool active = true) = 0;

protected:
    RenderTarget() = default;
};

} // namespace sf
