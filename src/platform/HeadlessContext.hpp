#pragma once

#include <memory>

// A headless OpenGL 3.3 core context, current on the creating thread with
// the GL entry points loaded, for drawing with no window: offline captures,
// the benchmarks and the GL tests. It has no default framebuffer to show:
// draw into a DDD::OffscreenTarget3D. Every GL object made in it must be
// deleted before it goes.
//
// On Linux it is an EGL context without a surface, so no display is needed
// at all; on Windows, SFML's own windowless context (no window appears).
class HeadlessContext {
public:
    // Makes the context current; nothing, with the reason on sf::err(), when
    // the system cannot give one.
    static std::unique_ptr<HeadlessContext> create();
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

private:
    // The system's handles.
    struct Native;
    explicit HeadlessContext(std::unique_ptr<Native> native);

    std::unique_ptr<Native> m_native;
};
