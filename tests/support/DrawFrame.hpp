#pragma once

#include "ddd/Drawable3D.hpp"
#include "ddd/OffscreenTarget3D.hpp"

#include <SFML/Graphics/Image.hpp>

// Draws `drawable` into `target` as the show draws a frame, on black with
// the depth cleared, and reads the target back.
sf::Image drawFrame(DDD::OffscreenTarget3D& target, DDD::Drawable3D& drawable);
