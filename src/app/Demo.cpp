#include "app/Demo.hpp"

#include "app/MusicClock.hpp"
#include "app/Schedule.hpp"
#include "ddd/Clock.hpp"
#include "ddd/Sfml3.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <glad/gl.h>

namespace {

constexpr const char* musicPath = "Res/audio.wav";
constexpr float endOfShow = 60.f;
constexpr float fieldOfView = 90.f;
constexpr float aspect = 1.7777778f;
constexpr float nearPlane = 0.01f;
constexpr float farPlane = 100000.f;
const DDD::Color3D black(0.f, 0.f, 0.f, 1.f);

} // namespace

Demo::Demo(DDD::RenderWindow3D& window) : window(&window), scene0(window), scene1_5(window) {}

bool Demo::isReady() const
{
    return scene0.isLoaded() && scene1_5.isLoaded();
}

void Demo::resize()
{
    const sf::Vector2u size = window->getSize();
    camera.setPerspective(size, fieldOfView, aspect, aspect, nearPlane, farPlane);
    window->setProjection(camera);
    scene0.setWindowSize(size);
    scene1_5.setWindowSize(size);
}

ShowOutcome Demo::run()
{
    DDD::RenderWindow3D& target = *window;
    target.setVerticalSyncEnabled(true);
    target.setMouseCursorVisible(false);
    target.setActive(false);
    target.setActive(true);
    vertexArray.bind();
    const bool musicOpened = music.openFromFile(musicPath);
    MusicClock musicClock(musicOpened);
    bool musicStarted = false;
    glEnable(GL_BLEND);
    camera.setPerspective(target.getSize(), fieldOfView, aspect, aspect, nearPlane, farPlane);
    target.setProjection(camera);

    DDD::Clock loopClock;
    ShowOutcome outcome;
    outcome.loopStart = secondsSinceProgramStart();
    const auto end = [&outcome](ShowOutcome::End why, sf::Time loopTime) {
        outcome.end = why;
        outcome.loopEnd = loopTime.asSeconds();
        return outcome;
    };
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

        if (loopClock.getElapsedTime().asSeconds() < MusicClock::leadIn) {
            target.clear(black);
            target.display();
            continue;
        }
        // Also restarts a music that ended early, and the schedule with it.
        // A music that never opened is not asked again: SFML would complain
        // on every frame.
        if (musicOpened && !sf3::isPlaying(music)) {
            if (musicStarted)
                musicClock.restart(loopClock.getElapsedTime());
            sf3::play(music);
            musicStarted = true;
        }
        const sf::Time loopTime = loopClock.getElapsedTime();
        if (loopTime.asSeconds() > endOfShow)
            return end(ShowOutcome::End::EndOfShow, loopTime);

        outcome.lastFrame = loopTime.asSeconds();
        const ActiveScene shown = drawFrame(musicClock.read(music.getPlayingOffset(), loopClock.getElapsedTime()));
        if (outcome.scenes.empty() || outcome.scenes.back().scene != shown)
            outcome.scenes.push_back({shown, loopTime.asSeconds()});
        target.display();
    }
    return end(ShowOutcome::End::Closed, loopClock.getElapsedTime());
}

ActiveScene Demo::drawFrame(float musicSeconds)
{
    DDD::Drawable3D* scene = nullptr;
    const ActiveScene active = sceneAt(musicSeconds);
    switch (active) {
    case ActiveScene::Scene0:
        scene0.reveal(musicSeconds);
        scene = &scene0;
        break;
    case ActiveScene::Scene1:
        scene1.update();
        scene = &scene1;
        break;
    case ActiveScene::Scene1_5:
        scene1_5.update();
        scene = &scene1_5;
        break;
    case ActiveScene::Scene2:
        scene2.update(musicSeconds);
        scene = &scene2;
        break;
    case ActiveScene::Scene3:
        scene3.update();
        scene = &scene3;
        break;
    case ActiveScene::None: break;
    }

    window->clear(black);
    window->clearDepth();
    window->setProjection(camera);
    if (scene != nullptr)
        window->draw(*scene, DDD::RenderStates3D::Default);
    return active;
}
