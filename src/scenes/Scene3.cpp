#include "scenes/Scene3.hpp"

#include "ddd/Sfml3.hpp"
#include "scenes/BitmapText.hpp"
#include "scenes/Relief.hpp"
#include "scenes/TileShader.hpp"

#include <cmath>

namespace {

constexpr const char* fontPath = "Res/Numbers.png";
constexpr float heightScale = 3.f;
constexpr float waveLightnessScale = 5.f;
constexpr float waveStart = 6.f;
constexpr float tilt = 50.f;
constexpr float eyeDistance = 50.f;

} // namespace

Scene3::Scene3()
{
    clock.reset();
    // SFML reports a missing or undecodable font itself; every glyph copy is
    // then refused and the text stays transparent.
    font.loadFromFile(fontPath);
    setText(text, font, textLine);
    loadTileShader(shader);
    buildRelief(map, text, heightScale, {-25.f, 0.f, 0.f});
    view.set({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
}

void Scene3::setText(sf::Image& text, const sf::Image& font, const std::string& line)
{
    sf3::resize(text, {textWidth, textHeight}, sf::Color::Transparent);
    BitmapText::typeset(text, font, line);
    text.flipHorizontally();
}

float Scene3::waveHeight(unsigned x, unsigned y, float t, float lightness)
{
    // The phase is the whole number y + 10 x taken as radians.
    return std::sin(static_cast<float>(y + 10 * x)) * (t - waveStart) * 10.f + waveLightnessScale * lightness;
}

void Scene3::update()
{
    if (!clock.isRunning())
        clock.start();
    const float t = clock.getElapsedTime().asSeconds();
    view.setRotation({tilt, 0.f, 5.f * (t + 0.5f) + 130.f});
    view.setOffset({0.f, 0.5f * std::sin(0.3f * t), -eyeDistance});
    if (t <= waveStart)
        return;

    const sf::Vector2u size = text.getSize();
    for (unsigned x = 0; x < size.x; ++x) {
        for (unsigned y = 0; y < size.y; ++y) {
            const sf::Color pixel = text.getPixel(x, y);
            map.setHeight(x, y, waveHeight(x, y, t, lightness(pixel)));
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
