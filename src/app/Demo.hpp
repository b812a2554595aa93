#pragma once

#include "app/HeldKeys.hpp"
#include "app/Schedule.hpp"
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

// Everything the show draws, and the timeline that plays it with the music.
// Members are built top to bottom and destroyed bottom to top, so the
// vertex array goes last, all while the GL context still exists. The music
// belongs to the live timeline alone: drawing offline opens no audio device.
class Demo {
public:
    // The music the live show plays and a video capture carries, in Res/.
    static constexpr const char* musicName = "audio.wav";
    // Sets `camera` to the show's shared perspective for a target of
    // `size`: 90 degrees, 16:9 letterboxed, near 0.01, far 100000.
    static void setShowPerspective(DDD::Projection3D& camera, sf::Vector2u size);

    // Plays live in `window`. Loads all content into GL objects: the
    // window's context must be current.
    explicit Demo(DDD::RenderWindow3D& window);
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // False when a square picture the show cannot do without is missing.
    bool isReady() const;

    // The live timeline: returns after 60 s of show, on Escape or when the
    // window is closed, and tells how and when it ended. From a
    // `startSeconds` music time above zero it starts there at once, with the
    // music sought to it and every scene as it would stand had the show
    // played from the beginning.
    ShowOutcome run(float startSeconds = 0.f);

    // The GL state every frame relies on: the vertex array, blending and
    // the shared projection. run() sets it up itself.
    void prepare();
    // One frame of the timeline: black during the lead-in; while playing,
    // the scene of music time `musicSeconds` updated and, when `draw`,
    // drawn. Frames not drawn still move the scenes on exactly as drawn
    // ones do, so a later frame shows what it would had all been drawn.
    void frame(ShowPhase phase, float musicSeconds, bool draw = true);
    // A frame in hand-driven time: time is set to `origin` + `loopTime`,
    // and the music stands exactly the lead-in behind the loop clock.
    void frameInVirtualTime(sf::Time origin, sf::Time loopTime, bool draw);
    // The two halves of a playing frame: the work of the scene music time
    // `musicSeconds` shows, then the frame's clears and that scene's draw.
    void update(float musicSeconds);
    void draw(float musicSeconds);

private:
    // Draws into `target` only, frame by frame through frame(): the form the
    // offline show builds, which has no window for run() to play in.
    explicit Demo(DDD::RenderTarget3D& target);
    friend class OfflineShow;

    void resize();
    DDD::Drawable3D* activeScene(float musicSeconds);
    // Runs the frames of the first `loopSeconds` of the show, undrawn, in
    // hand-driven time, then hands time back to the steady clock there.
    void fastForward(sf::Time loopSeconds);

    DDD::RenderTarget3D* target;
    DDD::RenderWindow3D* window = nullptr;
    // Built, and bound, before any scene uploads its geometry.
    DDD::VertexArray3D vertexArray;
    DDD::Projection3D camera;
    Scene0 scene0;
    Scene1 scene1;
    Scene1_5 scene1_5;
    Scene2 scene2;
    Scene3 scene3;
    HeldKeys keys;
};
