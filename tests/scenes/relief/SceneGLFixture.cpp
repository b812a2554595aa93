/*
 * Gives a scene test a 160 x 90 target with the show's perspective and a hand-driven clock.
 * project reads the target's current view, so the scene must be drawn first. TearDown releases in
 * reverse order of SetUp.
 */
#include "SceneGLFixture.hpp"

#include "show/Show.hpp"
#include "ddd/Clock.hpp"

#include <cmath>

void SceneGLFixture::SetUp()
{
    GlTest::SetUp();
    ASSERT_TRUE(makeTarget({160, 90}));
    DDD::Projection3D camera;
    Show::setShowPerspective(camera, {160, 90});
    target->setProjection(camera);
    DDD::TimeSource::useManual();

    res = std::make_unique<ResDirectory>();
    errors = std::make_unique<ErrCapture>();
}

void SceneGLFixture::TearDown()
{
    errors.reset();
    res.reset();
    DDD::TimeSource::useSteady();
    GlTest::TearDown();
}

void SceneGLFixture::writeRes(const std::string& name, const sf::Image& image)
{
    ASSERT_TRUE(image.saveToFile("Res/" + name)) << name;
}

sf::Vector2i SceneGLFixture::project(sf::Vector3f world) const
{
    DDD::Transform3D clip = target->getProjection().getMatrix();
    clip.combine(target->getView().getMatrix());
    const sf::Vector3f p = clip.transformPoint(world);
    // w comes from the matrix's fourth row; at zero or below the point is not in front of the eye,
    // and dividing would mirror it.
    const float w = clip[12] * world.x + clip[13] * world.y + clip[14] * world.z + clip[15];
    if (w <= 0.f)
        return {-1, -1};
    const sf::Vector2u size = target->getSize();
    const float column = (p.x / w + 1.f) * 0.5f * static_cast<float>(size.x);
    // Rows count downwards: p.y / w of 0.5 gives 22.5 of 90, cut to row 22.
    const float row = (1.f - p.y / w) * 0.5f * static_cast<float>(size.y);
    if (column < 0.f || row < 0.f || column >= static_cast<float>(size.x) || row >= static_cast<float>(size.y))
        return {-1, -1};
    return {static_cast<int>(column), static_cast<int>(row)};
}

void SceneGLFixture::advance(float seconds)
{
    // Rounded because 0.000001f times 1e6 falls just short of 1, which truncation would make 0.
    DDD::TimeSource::advance(sf::microseconds(static_cast<std::int64_t>(std::llround(seconds * 1e6))));
}

sf::Image SceneGLFixture::filled(sf::Vector2u size, sf::Color color)
{
    return sf::Image(size, color);
}
