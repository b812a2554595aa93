#include "scenes/Scene3.hpp"

#include "ddd/FileInput.hpp"
#include "ddd/PngHeader.hpp"
#include "facts/ShowTimes.hpp"
#include "scenes/BitmapText.hpp"
#include "scenes/Relief.hpp"
#include "scenes/ResFolder.hpp"
#include "scenes/TileShader.hpp"

#include <cmath>
#include <limits>

namespace {

constexpr const char* fontName = "Numbers.png";
constexpr float heightScale = 3.f;
constexpr float waveLightnessScale = 5.f;
constexpr float tilt = 50.f;
constexpr float eyeDistance = 50.f;
// The line uses the strip of glyph cells at the font's top-left corner
// (facts/FontGrid.hpp); a font picture thousands of pixels a side is no font
// the text can use, and 4096 x 4096 (64 MB decoded) is the most the start
// of the show affords to decode for it.
constexpr DDD::PictureLimit fontLimit = {4096, std::numeric_limits<std::size_t>::max()};

} // namespace

Scene3::Scene3()
{
    clock.reset();
    // A missing or undecodable font is reported by loadImage; every glyph
    // copy is then refused and the text stays transparent, as for a font
    // refused by its size.
    const std::filesystem::path fontPath = ResFolder::file(fontName);
    if (DDD::pngWithinLimit(fontPath, fontLimit, "the closing text stays empty"))
        DDD::loadImage(font, fontPath);
    setText(text, font, textLine);
    TileShader::load(shader);
    Relief::build(map, text, heightScale, {-25.f, 0.f, 0.f});
    view.set({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
}

void Scene3::setText(sf::Image& text, const sf::Image& font, const std::string& line)
{
    text.resize({textWidth, textHeight}, sf::Color::Transparent);
    BitmapText::typeset(text, font, line);
    text.flipHorizontally();
}

float Scene3::waveHeight(unsigned x, unsigned y, float t, float lightness)
{
    // The phase is the whole number y + 10 x taken as radians.
    return std::sin(static_cast<float>(y + 10 * x)) * (t - ShowTimes::textWavesStart) * 10.f +
           waveLightnessScale * lightness;
}

void Scene3::update()
{
    if (!clock.isRunning())
        clock.start();
    const float t = clock.getElapsedTime().asSeconds();
    view.setRotation({tilt, 0.f, 5.f * (t + 0.5f) + 130.f});
    view.setOffset({0.f, 0.5f * std::sin(0.3f * t), -eyeDistance});
    if (t <= ShowTimes::textWavesStart)
        return;

    const sf::Vector2u size = text.getSize();
    for (unsigned x = 0; x < size.x; ++x) {
        for (unsigned y = 0; y < size.y; ++y) {
            const sf::Color pixel = text.getPixel({x, y});
            map.setHeight(x, y, waveHeight(x, y, t, Relief::lightness(pixel)));
            map.setColor(x, y, pixel);
        }
    }
    map.update();
}

void Scene3::draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states)
{
    target.setView(view);
    target.setDepthTest(true);
    states.shader = &shader;
    target.draw(map, states);
}
