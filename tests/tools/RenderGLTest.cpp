#include "common/Raster.hpp"
#include "squares/Squ.hpp"
#include "squares/SquareRaster.hpp"

#include "scenes/Scene0.hpp"
#include "support/DrawFrame.hpp"
#include "support/GlTest.hpp"

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

// squ-render and the show draw the opening picture alike. Both use four
// samples per pixel, but the GPU's sample positions are its own, so pixels
// on square edges may differ: the tolerance is a small mean difference and a
// small share of pixels that differ visibly (the more small squares a
// picture has, the more of its pixels lie on an edge).
class RenderAgreement : public GlTest {};

TEST_F(RenderAgreement, RendererMatchesTheShowsDrawing)
{
    const sf::Vector2u size{480, 270};
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(ZOLKE_RES_DIR).parent_path());
    ASSERT_TRUE(makeTarget(size));
    sf::Image shown;
    {
        const std::unique_ptr<Scene0> scene = Scene0::create(*target);
        ASSERT_NE(scene, nullptr);
        scene->reveal(5.0f);
        shown = drawFrame(*target, *scene);
    }
    std::filesystem::current_path(previous);

    tools::Raster drawn(480, 270, {0, 0, 0, 1});
    tools::renderSquares(tools::readSquFile(std::string(ZOLKE_RES_DIR) + "/scene0.squ"), drawn, 0.25,
                         tools::samplePattern(4));
    double sum = 0.0;
    int visible = 0;
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color a = shown.getPixel({x, y});
            const tools::Rgba& b = drawn.at(static_cast<int>(x), static_cast<int>(y));
            const double d =
                (std::abs(a.r / 255.0 - b.r) + std::abs(a.g / 255.0 - b.g) + std::abs(a.b / 255.0 - b.b)) / 3.0;
            sum += d;
            if (d > 16.0 / 255.0)
                ++visible;
        }
    }
    const double pixels = static_cast<double>(size.x) * size.y;
    EXPECT_LT(sum / pixels, 2.0 / 255.0);
    EXPECT_LT(visible / pixels, 0.03);
}

} // namespace
