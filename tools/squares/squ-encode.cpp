// squ-encode: approximates a picture with coloured, rotated squares and
// writes them as an SQU file for the 1920 x 1080 canvas.

#include "common/Raster.hpp"
#include "common/ToolMain.hpp"
#include "squares/Encoder.hpp"
#include "squares/Squ.hpp"

#include <chrono>
#include <cstdio>
#include <string>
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
                              "  R, G and B (0..1) at 1/4 of the canvas resolution (one sample per pixel while\n"
                              "  searching, box-filtered at the end). After placing them all, R refinement\n"
                              "  passes search every square again with the others in place (a climb from\n"
                              "  where it is and F climbs from the best of K2 random squares).\n";

} // namespace

// Binds the options to local variables, then leaves the work to the lambda given to runTool. The
// lambda captures by reference, so it must read the options itself: anything computed from them
// before runTool would see only the defaults.
int main(int argc, char** argv)
{
    CLI::App app;
    std::string inputPath, outPath;
    tools::EncoderSettings settings;
    int phases = 0; // 0: the default, but no more phases than squares
    bool noRefit = false, noPolish = false, quiet = false;
    app.add_option("INPUT", inputPath)->required();
    app.add_option("--out", outPath)->required();
    // The lower bound of 1 also means that the phase count, when limited by the square count
    // below, cannot be pulled down to 0.
    app.add_option("--count", settings.count)->check(CLI::Range(1, 1000000));
    app.add_option("--seed", settings.seed)->check(tools::unsignedWhole());
    app.add_option("--threads", settings.threads)->check(CLI::Range(1, 64));
    app.add_option("--phases", phases)->check(CLI::Range(1, 1000000));
    app.add_option("--climbs", settings.climbs)->check(CLI::Range(1, 256));
    app.add_option("--candidates", settings.candidates)->check(CLI::Range(1, 1000000));
    app.add_option("--patience", settings.patience)->check(CLI::Range(0, 1000000));
    // The upper bound is the largest side an SQU record can hold, so no size limit asked for here
    // goes beyond what encodeSqu can store.
    const CLI::Range sizes(1.0, static_cast<double>(tools::squMaxSize));
    app.add_option("--largest", settings.largestSize)->check(sizes);
    app.add_option("--last-cap", settings.lastCap)->check(sizes);
    app.add_option("--smallest", settings.smallestSize)->check(sizes);
    app.add_option("--floor", settings.floorFraction)->check(CLI::Range(0.0, 1.0));
    app.add_option("--refine-passes", settings.refinePasses)->check(CLI::Range(0, 1000));
    // Zero is allowed, unlike for --climbs: a refinement pass then still has the climb from each
    // square's present place.
    app.add_option("--refine-climbs", settings.refineClimbs)->check(CLI::Range(0, 256));
    app.add_option("--refine-candidates", settings.refineCandidates)->check(CLI::Range(1, 1000000));
    app.add_flag("--no-refit", noRefit);
    app.add_flag("--no-polish", noPolish);
    app.add_flag("--quiet", quiet);
    return tools::runTool(app, "squ-encode", usage, argc, argv, [&] {
        // An explicit --phases is taken as it stands, even above the square count. Only the
        // default is lowered: with --count 3 it becomes at most 3.
        settings.phases = phases > 0 ? phases : std::min(settings.phases, settings.count);
        settings.refit = !noRefit;
        settings.polish = !noPolish;
        // Lines redrawn with a carriage return make sense only on a terminal; redirected output
        // gets just the finished lines.
        const bool live = !quiet && isatty(STDOUT_FILENO);

        const tools::Raster picture = tools::loadImage(inputPath);
        const tools::Raster target = tools::resizeToCover(picture, tools::workingWidth, tools::workingHeight);

        // Started after loading and scaling, so the printed times cover the encoding and, in the
        // last line, the writing of the file.
        const auto start = std::chrono::steady_clock::now();
        auto seconds = [&start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        const std::vector<tools::Square> squares =
            tools::encodePicture(target, settings, [&](const tools::EncoderProgress& p) {
                if (quiet)
                    return;
                // Refinement reports are recognised first, by their pass number. A phase end
                // closes the line with a newline, starting with a carriage return when live so
                // that it overwrites the running count; reports in between appear only when live.
                if (p.pass > 0)
                    std::printf("refinement pass %d   rmse %.5f   %6.1f s\n", p.pass, p.rmse, seconds());
                else if (p.phaseEnd)
                    std::printf("%ssquares %6d / %d   rmse %.5f   %6.1f s\n", live ? "\r" : "", p.squares, p.total,
                                p.rmse, seconds());
                else if (live)
                    std::printf("\rsquares %6d / %d   rmse %.5f   %6.1f s", p.squares, p.total, p.rmse, seconds());
                // The running line has no newline, so a line-buffered stdout would hold it back
                // without this flush.
                std::fflush(stdout);
            });
        tools::writeSquFile(outPath, squares);
        // Both errors are measured on fresh renderings of the final squares. They are computed
        // inside this branch, so --quiet skips the two renderings as well as the text.
        if (!quiet)
            std::printf("wrote %s: %zu squares, rmse %.5f box-filtered (%.5f at pixel centres), %.1f s\n",
                        outPath.c_str(), squares.size(), tools::rmse(tools::renderBoxFiltered(squares), target),
                        tools::rmse(tools::renderWorking(squares), target), seconds());
        return 0;
    });
}
