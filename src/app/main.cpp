#include "app/Demo.hpp"
#include "app/Options.hpp"
#include "capture/Capture.hpp"
#include "ddd/DefaultShaders.hpp"
#include "ddd/RenderWindow3D.hpp"
#include "ddd/Sfml3.hpp"
#include "ddd/FileInput.hpp"
#include "platform/DisplayProbe.hpp"
#include "platform/ExecutablePath.hpp"
#include "platform/ProgramArguments.hpp"
#include "scenes/ResFolder.hpp"

#include <SFML/System/Err.hpp>

#include <glad/gl.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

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

int playLive(const Options& options)
{
    std::string why;
    if (!canOpenWindow(why)) {
        sf::err() << "Cannot open the window: " << why << "." << std::endl;
        return 1;
    }
    sf::VideoMode mode = sf::VideoMode::getDesktopMode();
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
    case Options::Mode::Video: return captureVideo(options.capturePath, options.size, options.fps);
    case Options::Mode::Stills:
        return captureStills(options.capturePath, options.stillTimes, options.size, options.fps);
    case Options::Mode::Show: break;
    }
    return playLive(options);
}
