#pragma once

#include <memory>
#include <string>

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
    HeadlessContext();
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    bool isValid() const { return m_native != nullptr; }
    // Why the context could not be made, when it could not.
    const std::string& getError() const { return m_error; }

private:
    // The system's handles, present only while the context is valid.
    struct Native;
    std::unique_ptr<Native> m_native;
    std::string m_error;
};
