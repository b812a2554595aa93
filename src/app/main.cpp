#include "app/Demo.hpp"
#include "app/Platform.hpp"
#include "ddd/DefaultShaders.hpp"
#include "ddd/RenderWindow3D.hpp"
#include "ddd/Sfml3.hpp"

#include <SFML/System/Err.hpp>

#include <glad/gl.h>

#include <iostream>
#include <string>

namespace {

sf::ContextSettings contextSettings()
{
    sf::ContextSettings settings;
    settings.depthBits = 24;
    settings.stencilBits = 8;
    settings.antialiasingLevel = 4;
    settings.majorVersion = 3;
    settings.minorVersion = 3;
    settings.attributeFlags = sf::ContextSettings::Core;
    settings.sRgbCapable = false;
    return settings;
}

// The show needs an OpenGL 3.3 context; anything less cannot draw it.
bool openGlReady()
{
    const int version = gladLoaderLoadGL();
    return GLAD_VERSION_MAJOR(version) > 3 || (GLAD_VERSION_MAJOR(version) == 3 && GLAD_VERSION_MINOR(version) >= 3);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        const std::string option = argv[1];
        const bool help = option == "--help" || option == "-h";
        std::ostream& out = help ? std::cout : sf::err();
        if (!help)
            out << "Unknown option " << option << ". ";
        out << "zolke plays its show from Res/ in the working directory and takes no options." << std::endl;
        return help ? 0 : 2;
    }

    std::string why;
    if (!canOpenWindow(why)) {
        sf::err() << "Cannot open the window: " << why << "." << std::endl;
        return 1;
    }
    DDD::RenderWindow3D window;
    sf3::create(window, sf::VideoMode::getDesktopMode(), sf::String("ZOLKE"), sf::Style::Default,
                sf3::State::Fullscreen, contextSettings());
    if (!window.isOpen()) {
        sf::err() << "Cannot open the window (SFML says why above)." << std::endl;
        return 1;
    }
    if (!openGlReady()) {
        sf::err() << "Cannot use OpenGL 3.3 on this display." << std::endl;
        return 1;
    }

    int status = 0;
    {
        Demo demo(window);
        if (demo.isReady())
            demo.run();
        else
            status = 1;
    }
    // The default shaders' programs must go while the context still exists.
    DDD::defaultColorShader(true);
    DDD::defaultTexturedShader(true);
    return status;
}
