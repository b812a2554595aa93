#include "app/Demo.hpp"

#include "app/MusicClock.hpp"
#include "app/Schedule.hpp"
#include "app/SoundDevice.hpp"
#include "ddd/Clock.hpp"
#include "ddd/Sfml3.hpp"
#include "platform/ProcessClock.hpp"
#include "scenes/CanvasShape.hpp"
#include "scenes/ShowTimes.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <glad/gl.h>

namespace {

// Frame rate of the fast-forward to a later start: that of most displays.
constexpr unsigned fastForwardFps = 60;
constexpr float fieldOfView = 90.f;
constexpr float nearPlane = 0.01f;
constexpr float farPlane = 100000.f;
const DDD::Color3D black(0.f, 0.f, 0.f, 1.f);

} // namespace

Demo::Demo(DDD::RenderWindow3D& window) : Demo(static_cast<DDD::RenderTarget3D&>(window))
{
    this->window = &window;
}

Demo::Demo(DDD::RenderTarget3D& target) : target(&target), scene0(target), scene1_5(target) {}

void Demo::setShowPerspective(DDD::Projection3D& camera, sf::Vector2u size)
{
    camera.setPerspective(size, fieldOfView, Canvas::ratio, Canvas::ratio, nearPlane, farPlane);
}

bool Demo::isReady() const
{
    return scene0.isLoaded() && scene1_5.isLoaded();
}

void Demo::resize()
{
    const sf::Vector2u size = target->getSize();
    setShowPerspective(camera, size);
    target->setProjection(camera);
    scene0.setWindowSize(size);
    scene1_5.setWindowSize(size);
}

void Demo::prepare()
{
    vertexArray.bind();
    glEnable(GL_BLEND);
    setShowPerspective(camera, target->getSize());
    target->setProjection(camera);
}

ShowOutcome Demo::run(float startSeconds)
{
    DDD::RenderWindow3D& target = *window;
    target.setVerticalSyncEnabled(true);
    target.setMouseCursorVisible(false);
    target.setActive(false);
    target.setActive(true);
    // Lives as long as the timeline, so it stops before any scene goes.
    sf::Music music;
    const bool musicOpened = soundDeviceOpen() && music.openFromFile(musicPath);
    MusicClock musicClock(musicOpened);
    bool musicStarted = false;
    prepare();

    const bool seek = startSeconds > 0.f;
    if (seek)
        DDD::TimeSource::useManual(DDD::TimeSource::now());
    DDD::Clock loopClock;
    ShowOutcome outcome;
    outcome.loopStart = timeSinceProcessStart().asSeconds();
    const auto end = [&outcome](ShowOutcome::End why, sf::Time loopTime) {
        outcome.end = why;
        outcome.loopEnd = loopTime.asSeconds();
        return outcome;
    };
    if (seek)
        fastForward(sf::seconds(startSeconds + ShowTimes::leadIn));
    while (target.isOpen()) {
        keys.beginFrame();
        sf3::Event event;
        while (sf3::pollEvent(target, event)) {
            if (event.type == sf3::Event::Type::Closed)
                return end(ShowOutcome::End::Closed, loopClock.getElapsedTime());
            if (event.type == sf3::Event::Type::Resized)
                resize();
            keys.apply(event);
        }
        if (keys.isHeld(sf::Keyboard::Escape) || keys.wasPressed(sf::Keyboard::Escape))
            return end(ShowOutcome::End::Escape, loopClock.getElapsedTime());

        const sf::Time loopTime = loopClock.getElapsedTime();
        const ShowPhase phase = phaseAt(loopTime.asSeconds());
        // Also restarts a music that ended early, and the schedule with it.
        // A music that never opened is not asked again: SFML would complain
        // on every frame.
        if (phase != ShowPhase::LeadIn && musicOpened && !sf3::isPlaying(music)) {
            if (musicStarted)
                musicClock.restart(loopTime);
            sf3::play(music);
            // Seeking works only on a playing music.
            if (!musicStarted && seek)
                music.setPlayingOffset(sf::seconds(startSeconds));
            musicStarted = true;
        }
        if (phase == ShowPhase::Over)
            return end(ShowOutcome::End::EndOfShow, loopTime);
        if (phase == ShowPhase::Playing) {
            const float musicSeconds = musicClock.read(music.getPlayingOffset(), loopClock.getElapsedTime());
            outcome.lastFrame = loopTime.asSeconds();
            const ActiveScene shown = sceneAt(musicSeconds);
            if (outcome.scenes.empty() || outcome.scenes.back().scene != shown)
                outcome.scenes.push_back({shown, loopTime.asSeconds()});
            frame(phase, musicSeconds);
        } else {
            frame(phase, 0.f);
        }
        target.display();
    }
    return end(ShowOutcome::End::Closed, loopClock.getElapsedTime());
}

void Demo::fastForward(sf::Time loopTime)
{
    const sf::Time origin = DDD::TimeSource::now();
    for (long index = 0; frameTime(index, fastForwardFps) < loopTime; ++index)
        frameInVirtualTime(origin, frameTime(index, fastForwardFps), false);
    DDD::TimeSource::useManual(origin + loopTime);
    DDD::TimeSource::useSteady();
}

void Demo::frameInVirtualTime(sf::Time origin, sf::Time loopTime, bool draw)
{
    DDD::TimeSource::useManual(origin + loopTime);
    frame(phaseAt(loopTime.asSeconds()), loopTime.asSeconds() - ShowTimes::leadIn, draw);
}

void Demo::frame(ShowPhase phase, float musicSeconds, bool draw)
{
    if (phase == ShowPhase::Playing)
        update(musicSeconds);
    if (!draw)
        return;
    if (phase == ShowPhase::Playing)
        this->draw(musicSeconds);
    else
        target->clear(black);
}

DDD::Drawable3D* Demo::activeScene(float musicSeconds)
{
    switch (sceneAt(musicSeconds)) {
    case ActiveScene::Scene0: return &scene0;
    case ActiveScene::Scene1: return &scene1;
    case ActiveScene::Scene1_5: return &scene1_5;
    case ActiveScene::Scene2: return &scene2;
    case ActiveScene::Scene3: return &scene3;
    case ActiveScene::None: break;
    }
    return nullptr;
}

void Demo::update(float musicSeconds)
{
    switch (sceneAt(musicSeconds)) {
    case ActiveScene::Scene0: scene0.reveal(musicSeconds); break;
    case ActiveScene::Scene1: scene1.update(); break;
    case ActiveScene::Scene1_5: scene1_5.update(); break;
    case ActiveScene::Scene2: scene2.update(musicSeconds); break;
    case ActiveScene::Scene3: scene3.update(); break;
    case ActiveScene::None: break;
    }
}

void Demo::draw(float musicSeconds)
{
    target->clear(black);
    target->clearDepth();
    target->setProjection(camera);
    if (DDD::Drawable3D* scene = activeScene(musicSeconds))
        target->draw(*scene, DDD::RenderStates3D::Default);
}
