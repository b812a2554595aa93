/*
 * Brings up an OpenGL context through EGL without a window, step by step: display, API, context,
 * entry points. A step that fails stores its reason in m_error and leaves m_context null, which is
 * what isValid() tests. The destructor releases whichever of the context and display was stored.
 */
#include "support/GlContext.hpp"

#include <glad/gl.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace {

GLADapiproc loadFunction(const char* name)
{
    return reinterpret_cast<GLADapiproc>(eglGetProcAddress(name));
}

} // namespace

GlContext::GlContext()
{
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        m_error = "EGL has no eglGetPlatformDisplayEXT";
        return;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        m_error = "no surfaceless EGL display (is Mesa installed?)";
        return;
    }
    // Stored as soon as it is initialised, so the destructor terminates the display even when a
    // later step fails.
    m_display = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        m_error = "EGL cannot bind the OpenGL API";
        return;
    }
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        m_error = "EGL cannot make an OpenGL 3.3 core context current";
        return;
    }
    m_context = context;
    // The loader needs a current context, so it runs after eglMakeCurrent. On failure the context
    // is destroyed here and the member nulled, which keeps the destructor from destroying it
    // again.
    if (gladLoadGL(loadFunction) == 0) {
        m_error = "cannot load the OpenGL entry points";
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        m_context = nullptr;
    }
}

GlContext::~GlContext()
{
    if (m_context != nullptr) {
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
    }
    if (m_display != nullptr)
        eglTerminate(m_display);
}
