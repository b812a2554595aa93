// squ-encode: approximates a picture with coloured, rotated squares and
// writes them as an SQU file for the 1920 x 1080 canvas.

#include "CommandLine.hpp"
#include "Encoder.hpp"
#include "Raster.hpp"
#include "Squ.hpp"

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <unistd.h>

namespace {

constexpr const char* usage = "usage: squ-encode INPUT.png --count N --out OUT.squ [--seed S] [--threads T]\n"
                              "                  [--phases P] [--climbs C] [--candidates K] [--patience A]\n"
                              "                  [--largest PX] [--last-cap PX] [--smallest PX] [--floor F]\n"
                              "                  [--refine-passes R] [--refine-climbs F]\n"
                              "                  [--refine-candidates K2] [--no-polish]\n"
                              "                  [--no-refit] [--quiet]\n"
                              "  The picture is scaled to cover the 1920 x 1080 canvas, centred. The squares\n"
                              "  run from large to small in P phases (phase sizes from F x cap to cap, the\n"
                              "  cap falling from --largest to --last-cap); the error printed is the RMSE over\n"
                              "  R, G and B (0..1) at 1/4 of the canvas resolution. After placing them all,\n"
                              "  R refinement passes search every square again with the others in place\n"
                              "  (a climb from where it is and F climbs from the best of K2 random squares).\n";

int run(int argc, char** argv)
{
    const tools::CommandLine args(argc, argv,
                                  {"count", "out", "seed", "threads", "phases", "climbs", "candidates", "patience",
                                   "largest", "last-cap", "smallest", "floor", "refine-passes", "refine-climbs",
                                   "refine-candidates"},
                                  {"no-refit", "no-polish", "quiet"});
    if (args.positional().size() != 1)
        throw tools::UsageError("exactly one input picture is needed");
    tools::EncoderSettings settings;
    settings.count = static_cast<int>(args.integer("count", settings.count, 1, 1000000));
    settings.seed = args.unsignedInteger("seed", settings.seed);
    settings.threads = static_cast<int>(args.integer("threads", settings.threads, 1, 64));
    settings.phases =
        static_cast<int>(args.integer("phases", std::min(settings.phases, settings.count), 1, settings.count));
    settings.climbs = static_cast<int>(args.integer("climbs", settings.climbs, 1, 256));
    settings.candidates = static_cast<int>(args.integer("candidates", settings.candidates, 1, 1000000));
    settings.patience = static_cast<int>(args.integer("patience", settings.patience, 0, 1000000));
    settings.largestSize = args.number("largest", settings.largestSize, 1.0, tools::squMaxSize);
    settings.lastCap = args.number("last-cap", settings.lastCap, 1.0, tools::squMaxSize);
    settings.smallestSize = args.number("smallest", settings.smallestSize, 1.0, tools::squMaxSize);
    settings.floorFraction = args.number("floor", settings.floorFraction, 0.0, 1.0);
    settings.refinePasses = static_cast<int>(args.integer("refine-passes", settings.refinePasses, 0, 1000));
    settings.refineClimbs = static_cast<int>(args.integer("refine-climbs", settings.refineClimbs, 0, 256));
    settings.refineCandidates =
        static_cast<int>(args.integer("refine-candidates", settings.refineCandidates, 1, 1000000));
    settings.refit = !args.has("no-refit");
    settings.polish = !args.has("no-polish");
    const std::string outPath = args.required("out");
    const bool quiet = args.has("quiet");
    const bool live = !quiet && isatty(STDOUT_FILENO);

    const tools::Raster picture = tools::loadImage(args.positional()[0]);
    const tools::Raster target = tools::resizeToCover(picture, tools::workingWidth, tools::workingHeight);

    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const std::vector<tools::Square> squares =
        tools::encodePicture(target, settings, [&](const tools::EncoderProgress& p) {
            if (quiet)
                return;
            if (p.pass > 0)
                std::printf("refinement pass %d   rmse %.5f   %6.1f s\n", p.pass, p.rmse, seconds());
            else if (p.phaseEnd)
                std::printf("%ssquares %6d / %d   rmse %.5f   %6.1f s\n", live ? "\r" : "", p.squares, p.total, p.rmse,
                            seconds());
            else if (live)
                std::printf("\rsquares %6d / %d   rmse %.5f   %6.1f s", p.squares, p.total, p.rmse, seconds());
            std::fflush(stdout);
        });
    const double finalRmse = tools::rmse(tools::renderWorking(squares), target);
    tools::writeSquFile(outPath, squares);
    if (!quiet)
        std::printf("wrote %s: %zu squares, rmse %.5f%s, %.1f s\n", outPath.c_str(), squares.size(), finalRmse,
                    settings.refit ? " after the colour refit" : "", seconds());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tools::runTool("squ-encode", usage, run, argc, argv);
}
