// squ-match: reorders the squares of a second picture so that square k is
// the best morph partner of square k of a first picture, then (given the
// second picture's source) refits the colours to the new drawing order.

#include "common/Raster.hpp"
#include "common/ToolMain.hpp"
#include "squares/ColourRefit.hpp"
#include "squares/Encoder.hpp"
#include "squares/Matching.hpp"
#include "squares/Squ.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* usage = "usage: squ-match FROM.squ TO.squ --out OUT.squ [--picture TO_SOURCE.png]\n"
                              "  Writes TO's squares reordered so that square k is the partner of FROM's\n"
                              "  square k (least total travel, size, colour and order change). With\n"
                              "  --picture, the colours are refitted to TO's source in the new order.\n";

// Averages the centre distance between squares of equal index; b must be at least as long as a,
// and any extra squares in it are ignored. Pairs 5 and 0 pixels apart give 2.5.
double meanTravel(const std::vector<tools::Square>& a, const std::vector<tools::Square>& b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::hypot(static_cast<double>(a[i].x - b[i].x), static_cast<double>(a[i].y - b[i].y));
    // With no pairs the division would be 0 / 0, so the result is set to 0.
    return a.empty() ? 0.0 : sum / static_cast<double>(a.size());
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app;
    std::string fromPath, toPath, outPath, picturePath;
    app.add_option("FROM", fromPath)->required();
    app.add_option("TO", toPath)->required();
    app.add_option("--out", outPath)->required();
    app.add_option("--picture", picturePath);
    return tools::runTool(app, "squ-match", usage, argc, argv, [&] {
        // Started before the files are read, so the time printed at the end covers the whole run,
        // including the optional refit.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<tools::Square> from = tools::readSquFile(fromPath);
        const std::vector<tools::Square> to = tools::readSquFile(toPath);
        // Must come before the report: it throws when TO has fewer squares than FROM, and
        // meanTravel would otherwise index past the end of the shorter list.
        std::vector<tools::Square> matched = tools::matchForMorph(from, to);
        std::printf("paired %zu squares: mean travel %.1f px (in file order it was %.1f px)\n", from.size(),
                    meanTravel(from, matched), meanTravel(from, to));
        if (!picturePath.empty()) {
            const tools::Raster target =
                tools::resizeToCover(tools::loadImage(picturePath), tools::workingWidth, tools::workingHeight);
            // Reordering changes which square lies on top where they overlap, so the error can
            // change before any colour does. The reordered error has to be taken before
            // refitColours, which changes the colours in matched itself.
            const double before = tools::rmse(tools::renderBoxFiltered(to), target);
            const double reordered = tools::rmse(tools::renderBoxFiltered(matched), target);
            tools::refitColours(matched, target);
            std::printf("rmse (box-filtered) %.5f as encoded, %.5f reordered, %.5f after the colour refit\n", before,
                        reordered, tools::rmse(tools::renderBoxFiltered(matched), target));
        }
        tools::writeSquFile(outPath, matched);
        std::printf("wrote %s in %.1f s\n", outPath.c_str(),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return 0;
    });
}
