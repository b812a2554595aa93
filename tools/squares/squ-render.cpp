// squ-render: draws an SQU file to a PNG the way the show draws it (opaque
// squares in file order on black, the 1920 x 1080 canvas scaled to the
// output size), and can compare the result with a reference picture.

#include "CommandLine.hpp"
#include "Raster.hpp"
#include "Squ.hpp"
#include "SquareRaster.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>

namespace {

constexpr const char* usage =
    "usage: squ-render IN.squ --out OUT.png [--size WxH] [--samples 1|4|16] [--compare PICTURE.png]\n"
    "  --size     output size (default 1920x1080); the canvas keeps its 16:9\n"
    "             shape, scaled to fit and centred, with black bars like the show\n"
    "  --samples  samples per pixel (default 4, like the show's 4x multisampling)\n"
    "  --compare  prints the RMSE (RGB, 0..1) against PICTURE scaled to cover the output\n";

int run(int argc, char** argv)
{
    const tools::CommandLine args(argc, argv, {"out", "size", "samples", "compare"});
    if (args.positional().size() != 1)
        throw tools::UsageError("exactly one SQU file is needed");
    int width = tools::canvasWidth, height = tools::canvasHeight;
    if (args.has("size"))
        tools::parseSize(args.text("size", ""), width, height);
    const int samples = static_cast<int>(args.integer("samples", 4, 1, 16));
    if (samples != 1 && samples != 4 && samples != 16)
        throw tools::UsageError("--samples must be 1, 4 or 16");
    const std::string outPath = args.required("out");

    const std::vector<tools::Square> squares = tools::readSquFile(args.positional()[0]);
    tools::Raster image(width, height, tools::Rgba{0, 0, 0, 1});
    const double scale =
        std::min(static_cast<double>(width) / tools::canvasWidth, static_cast<double>(height) / tools::canvasHeight);
    const double offsetX = (width - tools::canvasWidth * scale) * 0.5;
    const double offsetY = (height - tools::canvasHeight * scale) * 0.5;
    tools::renderSquares(squares, image, scale, tools::samplePattern(samples), offsetX, offsetY);
    tools::saveImage(image, outPath);
    std::printf("wrote %s: %zu squares at %dx%d\n", outPath.c_str(), squares.size(), width, height);
    if (args.has("compare")) {
        const tools::Raster reference = tools::resizeToCover(tools::loadImage(args.text("compare", "")), width, height);
        std::printf("rmse %.5f against %s\n", tools::rmse(image, reference), args.text("compare", "").c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tools::runTool("squ-render", usage, run, argc, argv);
}
