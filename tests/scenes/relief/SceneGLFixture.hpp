#pragma once

#include "support/DrawFrame.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlTest.hpp"
#include "support/ResDirectory.hpp"

#include <SFML/Graphics/Image.hpp>

#include <memory>
#include <string>

// A scene's world as the show sets it up: hand-driven time, the timeline's
// 16:9 perspective on a 160 x 90 target, and a working directory of the
// test's own (with an empty Res/) so content written for one case never
// reaches another.
class SceneGLFixture : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `image` as Res/<name>.
    void writeRes(const std::string& name, const sf::Image& image);
    // Pixel (column, row from the top) where the target's current view and
    // projection put the world point; off the target gives (-1, -1).
    sf::Vector2i project(sf::Vector3f world) const;
    // Moves the scenes' clocks on.
    static void advance(float seconds);

    static sf::Image filled(sf::Vector2u size, sf::Color color);

    std::unique_ptr<ErrCapture> errors;

private:
    std::unique_ptr<ResDirectory> res;
};
