#pragma once

#include "common/Raster.hpp"
#include "squares/SquareRaster.hpp"
#include "squares/Squ.hpp"

#include <cstdint>
#include <limits>
#include <vector>

namespace tools {

// What drawing one square would do: the change of the squared error and the
// colour that gives it.
struct Evaluation {
    double delta = std::numeric_limits<double>::infinity(); // change of the squared error, in byte units squared
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// The picture the encoder is building, on the working raster, as seen by
// the square under search. `current` is what lies below that square; a
// pixel is "free" when nothing above the square covers it, so only free
// pixels can change. While squares are being placed every pixel is free
// (each new square goes on top); the refinement re-places a square in the
// middle of the stack, where the squares above it hide part of the picture.
class EncoderModel {
public:
    // `picture` has the working size; nothing is drawn yet, every pixel free.
    explicit EncoderModel(const Raster& picture);

    // The change of the squared error over the free pixels if `square` were
    // drawn over `current` in the mean colour of the free target under it.
    // Infinite when it covers no free pixel.
    Evaluation evaluate(const Square& square) const;

    // Draws the square into `current` (free or not); takes effect at refresh().
    void paint(const Square& square);
    // Pixel (x, y) of the working raster is hidden by a square above the one
    // under search, or no longer is; takes effect at refresh().
    void cover(int x, int y);
    void uncover(int x, int y);
    // Brings the sums up to date after paint(), cover() and uncover().
    void refresh();
    // paint() and refresh().
    void apply(const Square& square);

    // Squared error over the free pixels, in byte units squared.
    double totalError() const { return rowsCumulative.back(); }
    double rmse() const;

    // A free pixel drawn with probability proportional to its current error,
    // from a uniform number u in [0, 1).
    void errorWeightedPixel(double u, int& outX, int& outY) const;

    const SampleGrid& sampleGrid() const { return grid; }

private:
    // Running sums along one row, from the row's start up to (not including)
    // a column, in whole numbers: the model works on the target rounded to
    // bytes, in the units of the squares' byte colours, so every score is
    // exact and a cell fits in 16 bytes (four to a cache line), which is
    // what evaluating a square costs: two cells per covered row.
    struct PrefixCell {
        std::int32_t nr; // free pixels << redBits | sum of the target's red over them
        std::int32_t g;
        std::int32_t b;
        std::int32_t q; // sum of |target|^2 - |current - target|^2 over free pixels
    };

    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    }
    void setFree(int x, int y, std::uint8_t isFree);
    void rebuildRow(int y);
    void rebuildRows();

    int w;
    int h;
    SampleGrid grid;
    std::vector<std::uint8_t> target; // RGB bytes
    std::vector<std::uint8_t> current;
    std::vector<std::uint8_t> free;
    std::vector<PrefixCell> prefix;
    std::vector<double> rowCumulative;
    std::vector<double> rowError;
    std::vector<double> rowsCumulative;
    std::vector<std::uint8_t> dirty;
};

} // namespace tools
