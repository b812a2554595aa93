#pragma once

#include <cstdint>

namespace sf {

// What a window's GL context is asked for. On the web the context is
// WebGL 2 whatever the version asked; the depth, stencil and antialiasing
// wishes are passed on, and the browser grants what it can.
struct ContextSettings {
    enum Attribute { Default = 0, Core = 1 << 0, Debug = 1 << 2 };

    unsigned int depthBits{};
    unsigned int stencilBits{};
    unsigned int antiAliasingLevel{};
    unsigned int majorVersion{1};
    unsigned int minorVersion{1};
    std::uint32_t attributeFlags{Attribute::Default};
    bool sRgbCapable{};
};

} // namespace sf
