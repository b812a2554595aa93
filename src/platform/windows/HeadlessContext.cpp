#include "platform/HeadlessContext.hpp"

#include "facts/GlContextShape.hpp"

#include <glad/gl.h>

#include <SFML/System/Err.hpp>
#include <SFML/Window/Context.hpp>
#include <SFML/Window/ContextSettings.hpp>

#include <ostream>
#include <string>

// SFML's windowless context: an OpenGL context on a hidden window of its
// own, which Windows needs for any context; nothing appears on screen. It
// asks for the version and profile only: the show draws into offscreen
// targets, never into this context's own framebuffer.
struct HeadlessContext::Native {
    sf::Context context{settings(), {1, 1}};

    static sf::ContextSettings settings()
    {
        sf::ContextSettings asked;
        asked.majorVersion = GlContextShape::majorVersion;
        asked.minorVersion = GlContextShape::minorVersion;
        asked.attributeFlags = sf::ContextSettings::Core;
        return asked;
    }
};

namespace {

GLADapiproc loadFunction(const char* name)
{
    return reinterpret_cast<GLADapiproc>(sf::Context::getFunction(name));
}

std::unique_ptr<HeadlessContext> refuse(const std::string& why)
{
    sf::err() << "Cannot render without a display: " << why << "." << std::endl;
    return nullptr;
}

} // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::create()
{
    auto native = std::make_unique<Native>();
    const sf::ContextSettings made = native->context.getSettings();
    const bool core33 = GlContextShape::suffices(made.majorVersion, made.minorVersion) &&
                        (made.attributeFlags & sf::ContextSettings::Core) != 0;
    if (!core33 || !native->context.setActive(true))
        return refuse("no OpenGL 3.3 core context without a window (the driver offers " +
                      std::to_string(made.majorVersion) + "." + std::to_string(made.minorVersion) + ")");
    if (gladLoadGL(loadFunction) == 0)
        return refuse("cannot load the OpenGL entry points");
    return std::unique_ptr<HeadlessContext>(new HeadlessContext(std::move(native)));
}

HeadlessContext::HeadlessContext(std::unique_ptr<Native> native) : m_native(std::move(native)) {}

HeadlessContext::~HeadlessContext() = default;
