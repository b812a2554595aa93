/*
 * Builds the logo relief once in the constructor and afterwards moves only the eye. Each update()
 * combines two timelines: the scene clock turns, bobs and drifts the view, while the music offset
 * picks the zoom step. draw() uses the view the last update() left, so update() comes first in a
 * frame.
 */
#include "scenes/Scene2.hpp"

#include "ddd/FileInput.hpp"
#include "ddd/PngHeader.hpp"
#include "scenes/Relief.hpp"
#include "scenes/ResFolder.hpp"
#include "scenes/TileShader.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr const char* logoName = "logo.png";
constexpr float heightScale = 10.f;
constexpr float tilt = 50.f;
constexpr float stepDistance = 20.f;
constexpr float baseDistance = 10.f;
constexpr DDD::PictureLimit logoLimit = {std::numeric_limits<unsigned>::max(), Relief::maxPixels};
constexpr const char* withoutLogo = "the logo scene stays empty";

} // namespace

Scene2::Scene2()
{
    clock.reset();
    // A missing or undecodable file is reported by loadImage; the logo then
    // stays empty and so does the relief. A PNG too large for a relief is
    // refused by its header; another format SFML decodes, once decoded.
    const std::filesystem::path logoPath = ResFolder::file(logoName);
    if (DDD::pngWithinLimit(logoPath, logoLimit, withoutLogo))
        DDD::loadImage(logo, logoPath);
    if (!Relief::fits(logo.getSize())) {
        DDD::reportOversized(DDD::pathText(logoPath), logo.getSize(), logoLimit, withoutLogo);
        logo = sf::Image();
    }
    TileShader::load(shader);
    Relief::build(map, logo, heightScale, {0.f, 0.f, 0.f});
    view.set({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
}

int Scene2::zoomStepAt(float musicOffset, float zoomStart, int current)
{
    // Negated so that a NaN offset also keeps the current step.
    if (!(musicOffset > zoomStart))
        return current;
    // The cast truncates: one and a half step lengths past the start, 1.5 + 1 = 2.5 gives step 2.
    // Capping before the cast keeps a huge offset within int range.
    return static_cast<int>(std::min((musicOffset - zoomStart) / ShowTimes::zoomStepSeconds + 1.f,
                                     static_cast<float>(ShowTimes::zoomSteps)));
}

float Scene2::driftDistance(float t)
{
    const float k = std::clamp(t, 10.f, 30.f);
    return 0.01f * std::pow(k - 10.f, 4.f);
}

void Scene2::update(float musicOffset)
{
    // Starting at the first frame keeps loading time out of t.
    if (!clock.isRunning())
        clock.start();
    zoomStep = zoomStepAt(musicOffset, zoomStart, zoomStep);
    const float t = clock.getElapsedTime().asSeconds();
    view.setRotation({tilt, 0.f, 15.f * (t + 0.5f) + 11.f * t});
    // At t = 20 the drift is 0.01 * 10^4 = 100, so before the zoom the last component is -110;
    // each step adds 20.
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
