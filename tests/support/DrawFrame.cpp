/*
 * Clears colour and depth before drawing, so nothing of an earlier frame is captured.
 */
#include "support/DrawFrame.hpp"

sf::Image drawFrame(DDD::OffscreenTarget3D& target, DDD::Drawable3D& drawable)
{
    target.clear(DDD::Color3D(0.f, 0.f, 0.f, 1.f));
    target.clearDepth();
    target.draw(drawable, DDD::RenderStates3D::Default);
    return target.capture();
}
