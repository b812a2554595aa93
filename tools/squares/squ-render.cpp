// squ-render: draws an SQU file to a PNG the way the show draws it (opaque
// squares in file order on black, the 1920 x 1080 canvas scaled to the
// output size), and can compare the result with a reference picture.

#include "common/Raster.hpp"
#include "common/ToolMain.hpp"
#include "squares/Squ.hpp"
#include "squares/SquareRaster.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr const char* usage =
    "usage: squ-render IN.squ --out OUT.png [--size WxH] [--samples 1|4|16] [--compare PICTURE.png]\n"
    "  --size     output size (default 1920x1080); the canvas keeps its 16:9\n"
    "             shape, scaled to fit and centred, with black bars like the show\n"
    "  --samples  samples per pixel (default 4, like the show's 4x multisampling)\n"
    "  --compare  prints the RMSE (RGB, 0..1) against PICTURE scaled to cover the output\n";

} // namespace

int main(int argc, char** argv)
{
    CLI::App app;
    std::string inPath, outPath, comparePath;
    // Starting from the canvas size gives a scale of 1 and zero offsets when --size is not given.
    int width = Canvas::widthUnits, height = Canvas::heightUnits;
    int samples = 4;
    app.add_option("IN", inPath)->required();
    app.add_option("--out", outPath)->required();
    tools::addSizeOption(app, "--size", width, height);
    // These are the counts samplePattern accepts, so another value is refused as a bad option
    // rather than by an exception after the file has been read.
    app.add_option("--samples", samples)->check(CLI::IsMember({1, 4, 16}));
    app.add_option("--compare", comparePath);
    return tools::runTool(app, "squ-render", usage, argc, argv, [&] {
        const std::vector<tools::Square> squares = tools::readSquFile(inPath);
        tools::Raster image(width, height, tools::Rgba{0, 0, 0, 1});
        // The smaller ratio lets the whole canvas fit. At 1000x1000 the ratios are about 0.521 and
        // 0.926, so the canvas becomes 1000 by 562.5 pixels, with offsetX 0 and offsetY 218.75.
        const double scale = std::min(static_cast<double>(width) / Canvas::widthUnits,
                                      static_cast<double>(height) / Canvas::heightUnits);
        const double offsetX = (width - Canvas::widthUnits * scale) * 0.5;
        const double offsetY = (height - Canvas::heightUnits * scale) * 0.5;
        tools::renderSquares(squares, image, scale, tools::samplePattern(samples), offsetX, offsetY);
        tools::saveImage(image, outPath);
        std::printf("wrote %s: %zu squares at %dx%d\n", outPath.c_str(), squares.size(), width, height);
        // Comparing comes after saving, so the PNG is already written if the reference cannot be
        // loaded. The error is taken from the image in memory, not from the saved file.
        if (!comparePath.empty()) {
            const tools::Raster reference = tools::resizeToCover(tools::loadImage(comparePath), width, height);
            std::printf("rmse %.5f against %s\n", tools::rmse(image, reference), comparePath.c_str());
        }
        return 0;
    });
}
