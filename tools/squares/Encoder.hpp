#pragma once

// The square-picture encoder: approximates a picture with opaque, rotated,
// coloured squares, one greedy square at a time.
//
// How it works, in short:
//  - The picture is scored on a working raster of 1/4 canvas resolution
//    (480 x 270 for the canvas's 1920 x 1080); squares keep canvas coordinates
//    and are rasterised onto it with the renderer's own span routine.
//  - The first square is a canvas-filling background in the picture's mean
//    colour. Every further square is the best of several independent
//    climbs: each draws many random candidates (centres drawn half from the
//    current error, half uniformly), keeps the best and hill-climbs it
//    (move, resize, turn) until `patience` mutations in a row bring no gain,
//    then finishes with a compass search (each parameter one step up and
//    down, steps halving down to single units).
//  - A candidate's colour is not searched: for an opaque square the best
//    colour is the mean of the target under it. Its score is the change in
//    squared error over the pixels it covers. Per-row prefix sums of the
//    target and of the current error (EncoderModel) make both cost one step
//    per covered row, not per covered pixel.
//  - The squares are found in phases whose largest allowed size shrinks, so
//    the file runs from large to small and any prefix of it is a coarser
//    version of the picture.
//  - The climbs of one square run side by side on a pool of threads
//    (WorkerPool) that lives through the whole encoding, each thread taking
//    the next climb when it is free. Climb j of square i draws from its own generator
//    seeded from (seed, i, j), and ties go to the lowest climb, so the
//    result does not depend on the number of threads or their timing.
//  - Refinement passes then visit every square again, bottom to top, with
//    all the others in place: the squares above hide some pixels (those
//    cannot change), the squares below make the picture it is drawn over.
//    Its score is the same covered-pixel sum restricted to the pixels left
//    free, so a climb from where it is and fresh climbs from random squares
//    (within its phase's sizes) are compared exactly, and it only moves when
//    that lowers the error. Squares that help little get moved to where they
//    help more; no pass raises the error.
//  - Optionally the colours are refitted at the end (refitColours in
//    ColourRefit.hpp), as a least-squares fit of the picture drawn
//    box-filtered, where an edge pixel mixes the squares it shows.

#include "common/Raster.hpp"
#include "facts/ShowTimes.hpp"
#include "squares/Squ.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace tools {

// The defaults make the show's opening: as many phases as it has beats, and
// the squares they reveal (facts/ShowTimes.hpp).
struct EncoderSettings {
    int count = ShowTimes::openingSquares;                  // squares in the result, the background included
    int phases = static_cast<int>(ShowTimes::beats.size()); // phases of equal length with shrinking size caps
    double largestSize = Canvas::heightUnits;               // size cap of the first phase, canvas pixels
    double smallestSize = 6.0;                              // lower size bound of every phase, canvas pixels
    double lastCap = 40.0;                                  // size cap of the last phase, canvas pixels
    double floorFraction = 0.0;                             // a phase's smallest size as a fraction of its cap
                                                            // (never below smallestSize)
    std::uint64_t seed = 1;
    // Two climbs per square, and two fresh climbs beside the short one from
    // where a square is, keep two threads evenly busy; passes are what buys
    // quality past the greedy placement.
    int threads = 2;
    int climbs = 2;             // independent climbs per square
    int candidates = 400;       // random candidates per climb
    int patience = 100;         // mutations without gain that end a climb
    bool polish = true;         // end every climb with a compass search down to single steps
    int refinePasses = 12;      // passes that search every square again with the others in place
    int refineClimbs = 2;       // fresh climbs per square in a refinement pass, besides
                                // the climb from where the square is
    int refineCandidates = 200; // random candidates per fresh refinement climb
    bool refit = true;          // refit colours to the box-filtered picture at the end
};

struct EncoderProgress {
    int squares = 0; // squares placed so far
    int total = 0;
    double rmse = 0.0;     // current error on the working raster, RGB, 0..1
    bool phaseEnd = false; // this square closes a phase (or a refinement pass ends)
    int pass = 0;          // 0 while placing squares, then the refinement pass just finished
};

// The working raster size for the canvas: 1/4 of it each way.
constexpr int workingWidth = Canvas::widthUnits / 4;
constexpr int workingHeight = Canvas::heightUnits / 4;
constexpr double workingScale = 0.25;

// Encodes `target`, which must already have the working size (see
// resizeToCover). Calls `progress` after every square. Throws
// std::invalid_argument for a wrong size or nonsensical settings.
std::vector<Square> encodePicture(const Raster& target, const EncoderSettings& settings,
                                  const std::function<void(const EncoderProgress&)>& progress = {});

// Draws squares on the working raster exactly as the encoder scores them
// (one sample at each pixel centre, black where nothing is drawn).
Raster renderWorking(const std::vector<Square>& squares);

// Draws squares on the working raster box-filtered: the canvas at one sample
// per canvas pixel, each working pixel the mean of its 4 x 4 canvas pixels.
// This is the picture the encoder's figure of merit judges.
constexpr int boxSamples = 4;
static_assert(boxSamples * workingWidth == Canvas::widthUnits && boxSamples * workingHeight == Canvas::heightUnits,
              "a working pixel covers boxSamples x boxSamples canvas pixels");
Raster renderBoxFiltered(const std::vector<Square>& squares);

} // namespace tools
