#include "show/Show.hpp"

#include "ddd/Clock.hpp"
#include "facts/CanvasShape.hpp"
#include "facts/ShowTimes.hpp"
#include "scenes/Canvas.hpp"

#include <glad/gl.h>

namespace {

constexpr float fieldOfView = 90.f;
constexpr float nearPlane = 0.01f;
constexpr float farPlane = 100000.f;

} // namespace

// The scenes are built in the show's order until a square picture cannot be
// opened: without it there is no show, and the scenes after it would only
// add lines about files that no one sees.
Show::Show(DDD::RenderTarget3D& target) : target(target), scene0(Scene0::create(target))
{
    if (scene0 == nullptr)
        return;
    scene1.emplace();
    scene1_5 = Scene1_5::create(target);
    if (scene1_5 == nullptr)
        return;
    scene2.emplace();
    scene3.emplace();
}

std::unique_ptr<Show> Show::create(DDD::RenderTarget3D& target)
{
    std::unique_ptr<Show> show(new Show(target));
    // Past this check both pointers are set for good, which is why resize() and update() use them
    // without testing.
    if (show->scene0 == nullptr || show->scene1_5 == nullptr)
        return nullptr;
    // draw() does not bind the vertex array itself, so it relies on this binding.
    show->vertexArray.bind();
    glEnable(GL_BLEND);
    setShowPerspective(show->camera, target.getSize());
    target.setProjection(show->camera);
    return show;
}

void Show::setShowPerspective(DDD::Projection3D& camera, sf::Vector2u size)
{
    camera.setPerspective(size, fieldOfView, Canvas::ratio, Canvas::ratio, nearPlane, farPlane);
}

void Show::resize()
{
    const sf::Vector2u size = target.getSize();
    setShowPerspective(camera, size);
    target.setProjection(camera);
    scene0->setWindowSize(size);
    scene1_5->setWindowSize(size);
}

ActiveScene Show::frameInVirtualTime(sf::Time origin, sf::Time loopTime, FrameDrawing drawing)
{
    // Set before frame() runs, so that whatever reads the time source during the update sees this
    // frame's time.
    DDD::TimeSource::useManual(origin + loopTime);
    return frame(phaseAt(loopTime.asSeconds()), loopTime.asSeconds() - ShowTimes::leadIn, drawing);
}

void Show::runUndrawn(sf::Time origin, sf::Time loopTime, unsigned fps)
{
    // The frame that starts exactly at loopTime is left to the caller: at 60 fps and 50000
    // microseconds, frames 0 to 2 run and frame 3 does not.
    for (long index = 0; frameTime(index, fps) < loopTime; ++index)
        frameInVirtualTime(origin, frameTime(index, fps), FrameDrawing::Undrawn);
}

ActiveScene Show::frame(ShowPhase phase, float musicSeconds, FrameDrawing drawing)
{
    if (phase != ShowPhase::Playing) {
        if (drawing == FrameDrawing::Drawn)
            target.clear(Canvas::background);
        return ActiveScene::None;
    }
    const ActiveScene scene = sceneAt(musicSeconds);
    update(scene, musicSeconds);
    if (drawing == FrameDrawing::Drawn)
        draw(scene);
    return scene;
}

DDD::Drawable3D* Show::drawable(ActiveScene scene)
{
    switch (scene) {
    case ActiveScene::Scene0: return scene0.get();
    case ActiveScene::Scene1: return &*scene1;
    case ActiveScene::Scene1_5: return scene1_5.get();
    case ActiveScene::Scene2: return &*scene2;
    case ActiveScene::Scene3: return &*scene3;
    case ActiveScene::None: break;
    }
    return nullptr;
}

void Show::update(ActiveScene scene, float musicSeconds)
{
    // Past the opening its kept picture would only hold memory; should the
    // opening come back (a short music played again), it is drawn anew.
    if (scene != ActiveScene::Scene0)
        scene0->forgetPicture();
    switch (scene) {
    case ActiveScene::Scene0: scene0->reveal(musicSeconds); break;
    case ActiveScene::Scene1: scene1->update(); break;
    case ActiveScene::Scene1_5: scene1_5->update(); break;
    case ActiveScene::Scene2: scene2->update(musicSeconds); break;
    case ActiveScene::Scene3: scene3->update(); break;
    case ActiveScene::None: break;
    }
}

SceneDraw Show::draw(ActiveScene scene)
{
    // The opening covers every pixel of the frame itself.
    if (scene != ActiveScene::Scene0) {
        target.clear(Canvas::background);
        target.clearDepth();
    }
    target.setProjection(camera);
    if (DDD::Drawable3D* shown = drawable(scene))
        target.draw(*shown, DDD::RenderStates3D::Default);
    return scene == ActiveScene::Scene0 ? scene0->getLastDraw() : SceneDraw::Anew;
}
