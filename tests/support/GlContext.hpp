#pragma once

#include <string>

// A headless OpenGL 3.3 core context (EGL without a surface, so no display
// is needed), current on the creating thread with the GL entry points
// loaded. Draw into a DDD::OffscreenTarget3D.
class GlContext {
public:
    GlContext();
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool isValid() const { return m_context != nullptr; }
    // Why the context could not be made, when it could not.
    const std::string& getError() const { return m_error; }

private:
    void* m_display = nullptr;
    void* m_context = nullptr;
    std::string m_error;
};
