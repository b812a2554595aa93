#pragma once

// The OpenGL the show draws with, live and headless alike: an OpenGL 3.3
// core profile context, and pictures 4x multisampled over 24-bit depth and
// 8-bit stencil (the window's own framebuffer, or DDD::OffscreenTarget3D's).
// No GL, no SFML: every side that makes a context or a framebuffer reads it.
namespace GlContextShape {

constexpr unsigned majorVersion = 3;
constexpr unsigned minorVersion = 3;
constexpr unsigned depthBits = 24;
constexpr unsigned stencilBits = 8;
constexpr unsigned samples = 4;

// Whether a context of version major.minor can draw the show.
constexpr bool suffices(unsigned major, unsigned minor)
{
    return major > majorVersion || (major == majorVersion && minor >= minorVersion);
}

} // namespace GlContextShape
