/*
 * Reads the options, then ends at once, captures the show to files or plays it in a window. Live
 * play checks in a fixed order that a window is possible, that it opened and that its OpenGL
 * context is good enough, and only then builds the Demo on it. A failed step ends with status 1.
 */
#include "app/Demo.hpp"
#include "app/Options.hpp"
#include "capture/Capture.hpp"
#include "ddd/DefaultShaders.hpp"
#include "ddd/RenderWindow3D.hpp"
#include "ddd/Sfml3.hpp"
#include "platform/DisplayProbe.hpp"
#include "platform/GlContextShape.hpp"

#include <SFML/System/Err.hpp>

#include <glad/gl.h>

#include <iostream>
#include <string>

namespace {

sf::ContextSettings contextSettings()
{
    return sf3::coreContextSettings(GlContextShape::depthBits, GlContextShape::stencilBits, GlContextShape::samples,
                                    GlContextShape::majorVersion, GlContextShape::minorVersion);
}

// The show needs an OpenGL 3.3 context; anything less cannot draw it.
bool openGlReady()
{
    // The loader needs a current context, so the window must have been created first. A failed
    // load returns 0, which reads as version 0.0.
    const int version = gladLoaderLoadGL();
    return GlContextShape::suffices(GLAD_VERSION_MAJOR(version), GLAD_VERSION_MINOR(version));
}

int playLive(const Options& options)
{
    std::string why;
    if (!canOpenWindow(why)) {
        sf::err() << "Cannot open the window: " << why << "." << std::endl;
        return 1;
    }
    sf::VideoMode mode = sf::VideoMode::getDesktopMode();
    // A width of 0 keeps the desktop's own mode; a given size still takes the desktop's colour
    // depth.
    if (options.size.x != 0)
        mode = sf::VideoMode(options.size.x, options.size.y, mode.bitsPerPixel);
    DDD::RenderWindow3D window;
    sf3::create(window, mode, sf::String("ZOLKE"), sf::Style::Default,
                options.windowed ? sf3::State::Windowed : sf3::State::Fullscreen, contextSettings());
    if (!window.isOpen()) {
        sf::err() << "Cannot open the window (SFML says why above)." << std::endl;
        return 1;
    }
    if (!openGlReady()) {
        sf::err() << "Cannot use OpenGL 3.3 on this display." << std::endl;
        return 1;
    }

    // A Demo that is not ready sets the status instead of returning, so the shader release below
    // still runs. The inner block destroys the Demo before that release, and the window goes last,
    // on return.
    int status = 0;
    {
        Demo demo(window);
        if (demo.isReady()) {
            const ShowOutcome outcome = demo.run(options.startSeconds);
            if (options.reportTimeline)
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

} // namespace

int main(int argc, char** argv)
{
    Options options;
    // A status ends the program even when it is 0; only an empty optional lets it go on.
    if (const std::optional<int> status = parseOptions(argc, argv, options, std::cout, sf::err()))
        return *status;

    switch (options.mode) {
    case Options::Mode::Video: return captureVideo(options.capturePath, options.size, options.fps);
    case Options::Mode::Stills:
        return captureStills(options.capturePath, options.stillTimes, options.size, options.fps);
    case Options::Mode::Show: break;
    }
    return playLive(options);
}
