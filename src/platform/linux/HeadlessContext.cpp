#include "platform/HeadlessContext.hpp"

#include <glad/gl.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

struct HeadlessContext::Native {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;

    ~Native()
    {
        if (context != EGL_NO_CONTEXT) {
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
        if (display != EGL_NO_DISPLAY)
            eglTerminate(display);
    }
};

namespace {

GLADapiproc loadFunction(const char* name)
{
    return reinterpret_cast<GLADapiproc>(eglGetProcAddress(name));
}

} // namespace

HeadlessContext::HeadlessContext()
{
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        m_error = "EGL has no eglGetPlatformDisplayEXT";
        return;
    }
    // Whatever is made here is released by `native` on every early return.
    auto native = std::make_unique<Native>();
    native->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (native->display == EGL_NO_DISPLAY || !eglInitialize(native->display, nullptr, nullptr)) {
        native->display = EGL_NO_DISPLAY;
        m_error = "no surfaceless EGL display (is Mesa installed?)";
        return;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        m_error = "EGL cannot bind the OpenGL API";
        return;
    }
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    native->context = eglCreateContext(native->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (native->context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(native->display, EGL_NO_SURFACE, EGL_NO_SURFACE, native->context)) {
        m_error = "EGL cannot make an OpenGL 3.3 core context current";
        return;
    }
    if (gladLoadGL(loadFunction) == 0) {
        m_error = "cannot load the OpenGL entry points";
        return;
    }
    m_native = std::move(native);
}

HeadlessContext::~HeadlessContext() = default;
