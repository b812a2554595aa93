#include "scenes/Scene2.hpp"

#include "scenes/Relief.hpp"
#include "scenes/TileShader.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

constexpr const char* logoPath = "Res/logo.png";
constexpr float heightScale = 10.f;
constexpr float tilt = 50.f;
constexpr float stepSeconds = 0.334f;
constexpr int lastStep = 4;
constexpr float stepDistance = 20.f;
constexpr float baseDistance = 10.f;

} // namespace

Scene2::Scene2()
{
    clock.reset();
    // SFML reports a missing or undecodable file itself; the logo then stays
    // empty and so does the relief.
    logo.loadFromFile(logoPath);
    const sf::Vector2u size = logo.getSize();
    if (!reliefFits(size)) {
        sf::err() << logoPath << " is " << size.x << " x " << size.y << " pixels, more than the " << maxReliefPixels
                  << " pixels a relief can hold; the logo scene stays empty." << std::endl;
        logo = sf::Image();
    }
    loadTileShader(shader);
    buildRelief(map, logo, heightScale, {0.f, 0.f, 0.f});
    view.set({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
}

int Scene2::zoomStepAt(float musicOffset, float zoomStart, int current)
{
    if (!(musicOffset > zoomStart))
        return current;
    return static_cast<int>(std::min((musicOffset - zoomStart) / stepSeconds + 1.f, static_cast<float>(lastStep)));
}

float Scene2::driftDistance(float t)
{
    const float k = std::clamp(t, 10.f, 30.f);
    return 0.01f * std::pow(k - 10.f, 4.f);
}

void Scene2::update(float musicOffset)
{
    if (!clock.isRunning())
        clock.start();
    zoomStep = zoomStepAt(musicOffset, zoomStart, zoomStep);
    const float t = clock.getElapsedTime().asSeconds();
    view.setRotation({tilt, 0.f, 15.f * (t + 0.5f) + 11.f * t});
    view.setOffset({0.f, 0.5f * std::sin(0.3f * t),
                    -baseDistance - driftDistance(t) + stepDistance * static_cast<float>(zoomStep)});
}

void Scene2::draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states)
{
    target.setView(view);
    target.setDepthTest(true);
    states.shader = &shader;
    target.draw(map, states);
}
