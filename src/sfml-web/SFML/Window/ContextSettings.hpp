#pragma once

#include <SFML/Config.hpp>

namespace sf {

// What a window's GL context is asked for. On the web the context is
// WebGL 2 whatever the version asked; the depth, stencil and antialiasing
// wishes are passed on, and the browser grants what it can.
struct ContextSettings {
    enum Attribute { Default = 0, Core = 1 << 0, Debug = 1 << 2 };

    explicit ContextSettings(unsigned int depth = 0, unsigned int stencil = 0, unsigned int antialiasing = 0,
                             unsigned int major = 1, unsigned int minor = 1, unsigned int attributes = Default,
                             bool sRgb = false)
        : depthBits(depth), stencilBits(stencil), antialiasingLevel(antialiasing), majorVersion(major),
          minorVersion(minor), attributeFlags(attributes), sRgbCapable(sRgb)
    {
    }

    unsigned int depthBits;
    unsigned int stencilBits;
    unsigned int antialiasingLevel;
    unsigned int majorVersion;
    unsigned int minorVersion;
    Uint32 attributeFlags;
    bool sRgbCapable;
};

} // namespace sf
