// squ-match: reorders the squares of a second picture so that square k is
// the best morph partner of square k of a first picture, then (given the
// second picture's source) refits the colours to the new drawing order.

#include "CommandLine.hpp"
#include "Encoder.hpp"
#include "Matching.hpp"
#include "Raster.hpp"
#include "Squ.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>

namespace {

constexpr const char* usage = "usage: squ-match FROM.squ TO.squ --out OUT.squ [--picture TO_SOURCE.png]\n"
                              "  Writes TO's squares reordered so that square k is the partner of FROM's\n"
                              "  square k (least total travel, size, colour and order change). With\n"
                              "  --picture, the colours are refitted to TO's source in the new order.\n";

double meanTravel(const std::vector<tools::Square>& a, const std::vector<tools::Square>& b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::hypot(static_cast<double>(a[i].x - b[i].x), static_cast<double>(a[i].y - b[i].y));
    return a.empty() ? 0.0 : sum / static_cast<double>(a.size());
}

int run(int argc, char** argv)
{
    const tools::CommandLine args(argc, argv, {"out", "picture"});
    if (args.positional().size() != 2)
        throw tools::UsageError("two SQU files are needed, FROM and TO");
    const std::string outPath = args.required("out");
    const auto start = std::chrono::steady_clock::now();
    const std::vector<tools::Square> from = tools::readSquFile(args.positional()[0]);
    const std::vector<tools::Square> to = tools::readSquFile(args.positional()[1]);
    std::vector<tools::Square> matched = tools::matchForMorph(from, to);
    std::printf("paired %zu squares: mean travel %.1f px (in file order it was %.1f px)\n", from.size(),
                meanTravel(from, matched), meanTravel(from, to));
    if (args.has("picture")) {
        const tools::Raster target =
            tools::resizeToCover(tools::loadImage(args.text("picture", "")), tools::workingWidth, tools::workingHeight);
        const double before = tools::rmse(tools::renderWorking(to), target);
        const double reordered = tools::rmse(tools::renderWorking(matched), target);
        tools::refitColours(matched, target);
        std::printf("rmse %.5f as encoded, %.5f reordered, %.5f after the colour refit\n", before, reordered,
                    tools::rmse(tools::renderWorking(matched), target));
    }
    tools::writeSquFile(outPath, matched);
    std::printf("wrote %s in %.1f s\n", outPath.c_str(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tools::runTool("squ-match", usage, run, argc, argv);
}
