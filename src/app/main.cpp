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
    // --report-timeline: print, when the show is over, when its loop clock
    // started and how it ended (standard output).
    const bool reportTimeline = argc > 1 && std::string(argv[1]) == "--report-timeline";
    const int firstUnknown = reportTimeline ? 2 : 1;
    if (argc > firstUnknown) {
        const std::string option = argv[firstUnknown];
        const bool help = option == "--help" || option == "-h";
        std::ostream& out = help ? std::cout : sf::err();
        if (!help)
            out << "Unknown option " << option << ". ";
        out << "zolke plays its show from Res/ in the working directory. Its one option, --report-timeline, prints"
               " when the show's loop clock started and how the show ended."
            << std::endl;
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
        if (demo.isReady()) {
            const ShowOutcome outcome = demo.run();
            if (reportTimeline)
                std::cout << outcome << std::endl;
        } else {
            status = 1;
        }
    }
    // The default shaders' programs must go while the context still exists.
    DDD::defaultColorShader(true);
    DDD::defaultTexturedShader(true);
    return status;
}
