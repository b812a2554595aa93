#include "app/Demo.hpp"
#include "app/FullscreenMode.hpp"
#include "capture/Capture.hpp"
#include "ddd/DefaultShaders.hpp"
#include "ddd/RenderWindow3D.hpp"
#include "ddd/FileInput.hpp"
#include "main/Options.hpp"
#include "platform/DisplayProbe.hpp"
#include "platform/ExecutablePath.hpp"
#include "facts/GlContextShape.hpp"
#include "platform/ProgramArguments.hpp"
#include "scenes/ResFolder.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <glad/gl.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The show needs an OpenGL 3.3 context; anything less cannot draw it.
bool openGlReady()
{
    const int version = gladLoaderLoadGL();
    return GlContextShape::suffices(GLAD_VERSION_MAJOR(version), GLAD_VERSION_MINOR(version));
}

// The desktop's mode, or the size asked: as it is for a window; for the
// whole screen, the display's mode of that size, else its nearest one,
// said in one line rather than left to the display to pick silently.
sf::VideoMode windowMode(const Options& options)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    if (options.size.x == 0)
        return desktop;
    if (options.windowed)
        return sf::VideoMode(options.size, desktop.bitsPerPixel);
    std::vector<sf::Vector2u> offered;
    for (const sf::VideoMode& mode : sf::VideoMode::getFullscreenModes())
        if (mode.bitsPerPixel == desktop.bitsPerPixel)
            offered.push_back(mode.size);
    const sf::Vector2u chosen = fullscreenSize(options.size, offered);
    if (chosen != options.size)
        sf::err() << "The display has no fullscreen mode of " << options.size.x << "x" << options.size.y
                  << ": using the nearest, " << chosen.x << "x" << chosen.y << "." << std::endl;
    return sf::VideoMode(chosen, desktop.bitsPerPixel);
}

int playLive(const Options& options)
{
    std::string why;
    if (!canOpenWindow(why)) {
        sf::err() << "Cannot open the window: " << why << "." << std::endl;
        return 1;
    }
    DDD::RenderWindow3D window;
    window.create(windowMode(options), sf::String("ZOLKE"), sf::Style::Default,
                  options.windowed ? sf::State::Windowed : sf::State::Fullscreen,
                  DDD::RenderWindow3D::contextSettings());
    if (!window.isOpen()) {
        sf::err() << "Cannot open the window (SFML says why above)." << std::endl;
        return 1;
    }
    if (!openGlReady()) {
        sf::err() << "Cannot use OpenGL 3.3 on this display." << std::endl;
        return 1;
    }

    int status = 1;
    // A missing square picture has been reported by its scene.
    if (const std::unique_ptr<Demo> demo = Demo::create(window)) {
        const ShowOutcome outcome = demo->run(options.startSeconds);
        if (options.reportTimeline)
            std::cout << outcome << std::endl;
        status = 0;
    }
    // The default shaders' programs must go while the context still exists.
    DDD::defaultColorShader(DDD::DefaultShader::Release);
    DDD::defaultTexturedShader(DDD::DefaultShader::Release);
    return status;
}

// Res/ of the working directory, as always; when it has none, Res/ beside
// the program, so a shortcut or a console elsewhere still finds the show.
void chooseResFolder()
{
    std::error_code error;
    const std::filesystem::path working = std::filesystem::current_path(error);
    const std::filesystem::path program = executablePath().parent_path();
    const std::optional<std::filesystem::path> found = ResFolder::find(working, program);
    if (!found) {
        sf::err() << "Res/ is neither in the working directory (" << DDD::pathText(working)
                  << ") nor beside the program (" << DDD::pathText(program)
                  << "); reading it from the working directory." << std::endl;
        return;
    }
    if (*found != working)
        ResFolder::use(*found);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments = programArguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    Options options;
    if (const std::optional<int> status =
            parseOptions(static_cast<int>(pointers.size()), pointers.data(), options, std::cout, sf::err()))
        return *status;
    chooseResFolder();

    switch (options.mode) {
    case Options::Mode::Video: return captureVideo(options.capturePath, options.size, options.fps, options.videoFormat);
    case Options::Mode::Stills:
        return captureStills(options.capturePath, options.stillTimes, options.size, options.fps);
    case Options::Mode::Show: break;
    }
    return playLive(options);
}
