// paint: draws one of the show's pictures by name and writes it as a PNG.

#include "common/IconFile.hpp"
#include "common/Raster.hpp"
#include "common/ToolMain.hpp"
#include "painting/Painters.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The sizes here and in the message after saving are written by hand, so they must change along
// with iconSides.
constexpr const char* usage = "usage: paint NAME --out OUT.png [--size WxH]\n"
                              "       paint icon --out OUT.ico\n"
                              "  NAME: opening, planet, logo-picture (16:9 source pictures, default 960x540),\n"
                              "        logo (30x18), font (360x10), texture (64x64)\n"
                              "  icon: the program's Windows icon at 16, 32, 48 and 256 pixels\n";

// The sizes Explorer and the taskbar show, up to the large tiles.
constexpr int iconSides[] = {16, 32, 48, 256};

} // namespace

int main(int argc, char** argv)
{
    CLI::App app;
    std::string name, outPath;
    // These stand when --size is not given.
    int width = 960, height = 540;
    app.add_option("NAME", name)->required();
    app.add_option("--out", outPath)->required();
    tools::addSizeOption(app, "--size", width, height);
    // The options are bound to the variables above, which the function reads by reference, so it
    // must run only after runTool has parsed the command line.
    return tools::runTool(app, "paint", usage, argc, argv, [&] {
        // The icon is a set of pictures in one file, so it is handled before the lookup by name
        // and takes no notice of --size.
        if (name == "icon") {
            std::vector<tools::Raster> pictures;
            for (const int side : iconSides)
                pictures.push_back(tools::paintIcon(side));
            tools::saveIcon(pictures, outPath);
            std::printf("wrote %s (16, 32, 48 and 256 pixels)\n", outPath.c_str());
            return 0;
        }
        const tools::Raster picture = tools::paintByName(name, width, height);
        tools::saveImage(picture, outPath);
        // This prints the picture's own size, since some pictures have a fixed one whatever was
        // asked for.
        std::printf("wrote %s (%dx%d)\n", outPath.c_str(), picture.width(), picture.height());
        return 0;
    });
}
