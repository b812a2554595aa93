/*
 * Makes an OpenGL context through EGL with no window or surface. create() goes in a fixed order:
 * display, initialization, API, context, making it current, then the GL entry points. Native holds
 * the handles meanwhile, so an early return undoes what was made; on success it passes to the
 * HeadlessContext, whose destruction releases them the same way.
 */
#include "platform/HeadlessContext.hpp"

#include "facts/GlContextShape.hpp"

#include <glad/gl.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <SFML/System/Err.hpp>

#include <ostream>

struct HeadlessContext::Native {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;

    // The context is unbound first, since EGL puts off destroying one that is still current; the
    // display goes last, as the context belongs to it.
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

std::unique_ptr<HeadlessContext> refuse(const char* why)
{
    sf::err() << "Cannot render without a display: " << why << "." << std::endl;
    return nullptr;
}

} // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::create()
{
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return refuse("EGL has no eglGetPlatformDisplayEXT");
    // Whatever is made here is released by `native` on every early return.
    auto native = std::make_unique<Native>();
    native->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (native->display == EGL_NO_DISPLAY || !eglInitialize(native->display, nullptr, nullptr)) {
        // A display that failed to initialize is forgotten, so ~Native() does not terminate it.
        native->display = EGL_NO_DISPLAY;
        return refuse("no surfaceless EGL display (is Mesa installed?)");
    }
    // The bound API decides what eglCreateContext makes, and EGL starts out with OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API))
        return refuse("EGL cannot bind the OpenGL API");
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 static_cast<EGLint>(GlContextShape::majorVersion),
                                 EGL_CONTEXT_MINOR_VERSION,
                                 static_cast<EGLint>(GlContextShape::minorVersion),
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    native->context = eglCreateContext(native->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (native->context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(native->display, EGL_NO_SURFACE, EGL_NO_SURFACE, native->context))
        return refuse("EGL cannot make an OpenGL 3.3 core context current");
    if (gladLoadGL(loadFunction) == 0)
        return refuse("cannot load the OpenGL entry points");
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<HeadlessContext>(new HeadlessContext(std::move(native)));
}

HeadlessContext::HeadlessContext(std::unique_ptr<Native> native) : m_native(std::move(native)) {}

// Defaulted here, where Native is complete, because unique_ptr needs the whole type to delete it.
HeadlessContext::~HeadlessContext() = default;
