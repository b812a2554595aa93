// paint: draws one of the show's pictures by name and writes it as a PNG.

#include "common/Raster.hpp"
#include "common/ToolMain.hpp"
#include "painting/Painters.hpp"

#include <cstdio>
#include <string>

namespace {

constexpr const char* usage = "usage: paint NAME --out OUT.png [--size WxH]\n"
                              "  NAME: opening, planet, logo-picture (16:9 source pictures, default 960x540),\n"
                              "        logo (160x64), font (360x10), texture (64x64)\n";

} // namespace

int main(int argc, char** argv)
{
    CLI::App app;
    std::string name, outPath;
    int width = 960, height = 540;
    app.add_option("NAME", name)->required();
    app.add_option("--out", outPath)->required();
    tools::addSizeOption(app, "--size", width, height);
    return tools::runTool(app, "paint", usage, argc, argv, [&] {
        const tools::Raster picture = tools::paintByName(name, width, height);
        tools::saveImage(picture, outPath);
        std::printf("wrote %s (%dx%d)\n", outPath.c_str(), picture.width(), picture.height());
        return 0;
    });
}
