#pragma once

#include "app/HeldKeys.hpp"
#include "app/ShowOutcome.hpp"
#include "ddd/Projection3D.hpp"
#include "ddd/RenderWindow3D.hpp"
#include "ddd/VertexArray3D.hpp"
#include "scenes/Scene0.hpp"
#include "scenes/Scene1.hpp"
#include "scenes/Scene1_5.hpp"
#include "scenes/Scene2.hpp"
#include "scenes/Scene3.hpp"

#include <SFML/Audio/Music.hpp>

// Everything the show draws and plays, and the timeline that plays it.
// Members are built top to bottom and destroyed bottom to top, so the
// music stops first and the vertex array goes last, all while the window's
// GL context still exists.
class Demo {
public:
    // Loads all content into GL objects: the window's context must be current.
    explicit Demo(DDD::RenderWindow3D& window);
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // False when a square picture the show cannot do without is missing.
    bool isReady() const;

    // The timeline: returns after 60 s of show, on Escape or when the window
    // is closed, and tells how and when it ended.
    ShowOutcome run();

private:
    void resize();
    // Draws the scene the music time chooses, and returns which it was.
    ActiveScene drawFrame(float musicSeconds);

    DDD::RenderWindow3D* window;
    // Built, and bound, before any scene uploads its geometry.
    DDD::VertexArray3D vertexArray;
    DDD::Projection3D camera;
    Scene0 scene0;
    Scene1 scene1;
    Scene1_5 scene1_5;
    Scene2 scene2;
    Scene3 scene3;
    sf::Music music;
    HeldKeys keys;
};
