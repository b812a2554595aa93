#include "platform/HeadlessContext.hpp"

#include <glad/gl.h>

#include <SFML/Window/Context.hpp>

// SFML's windowless context: an OpenGL context on a hidden window of its
// own, which Windows needs for any context; nothing appears on screen.
struct HeadlessContext::Native {
    sf::Context context;

    Native() : context(settings(), 1, 1) {}

    static sf::ContextSettings settings()
    {
        sf::ContextSettings settings;
        settings.majorVersion = 3;
        settings.minorVersion = 3;
        settings.attributeFlags = sf::ContextSettings::Core;
        return settings;
    }
};

namespace {

GLADapiproc loadFunction(const char* name)
{
    return reinterpret_cast<GLADapiproc>(sf::Context::getFunction(name));
}

} // namespace

HeadlessContext::HeadlessContext()
{
    auto native = std::make_unique<Native>();
    const sf::ContextSettings made = native->context.getSettings();
    const bool core33 = (made.majorVersion > 3 || (made.majorVersion == 3 && made.minorVersion >= 3)) &&
                        (made.attributeFlags & sf::ContextSettings::Core) != 0;
    if (!core33 || !native->context.setActive(true)) {
        m_error = "no OpenGL 3.3 core context without a window (the driver offers " +
                  std::to_string(made.majorVersion) + "." + std::to_string(made.minorVersion) + ")";
        return;
    }
    if (gladLoadGL(loadFunction) == 0) {
        m_error = "cannot load the OpenGL entry points";
        return;
    }
    m_native = std::move(native);
}

HeadlessContext::~HeadlessContext() = default;
