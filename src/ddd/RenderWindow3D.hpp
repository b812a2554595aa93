#pragma once

#include "ddd/RenderTarget3D.hpp"

#include <SFML/Window/Window.hpp>

namespace DDD {

// The show's window: an SFML window that is also a render target. Created
// empty; the caller then creates the window, which sets up a full-window
// projection for its size.
class RenderWindow3D : public sf::Window, public RenderTarget3D {
public:
    RenderWindow3D() = default;

    // What the show's window asks of its GL context: the version, depth,
    // stencil and samples of facts/GlContextShape.hpp, core profile.
    static sf::ContextSettings contextSettings();

    sf::Vector2u getSize() const override;
    bool setActive(bool active = true) override;

protected:
    void onCreate() override;
};

} // namespace DDD
