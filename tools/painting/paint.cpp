// paint: draws one of the show's pictures by name and writes it as a PNG.

#include "CommandLine.hpp"
#include "Painters.hpp"
#include "Raster.hpp"

#include <cstdio>
#include <exception>
#include <iostream>

namespace {

constexpr const char* usage = "usage: paint NAME --out OUT.png [--size WxH]\n"
                              "  NAME: opening, planet, logo-picture (16:9 source pictures, default 960x540),\n"
                              "        logo (160x64), font (360x10), texture (64x64)\n";

int run(int argc, char** argv)
{
    const tools::CommandLine args(argc, argv, {"out", "size"});
    if (args.positional().size() != 1)
        throw tools::UsageError("exactly one picture name is needed");
    int width = 960, height = 540;
    if (args.has("size"))
        tools::parseSize(args.text("size", ""), width, height);
    const std::string outPath = args.required("out");
    const tools::Raster picture = tools::paintByName(args.positional()[0], width, height);
    tools::saveImage(picture, outPath);
    std::printf("wrote %s (%dx%d)\n", outPath.c_str(), picture.width(), picture.height());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tools::runTool("paint", usage, run, argc, argv);
}
