#pragma once

#include "ddd/Projection3D.hpp"
#include "ddd/RenderTarget3D.hpp"
#include "ddd/VertexArray3D.hpp"
#include "scenes/Scene0.hpp"
#include "scenes/Scene1.hpp"
#include "scenes/Scene1_5.hpp"
#include "scenes/Scene2.hpp"
#include "scenes/Scene3.hpp"
#include "show/Schedule.hpp"

#include <SFML/System/Time.hpp>

#include <memory>
#include <optional>

// Whether a frame of the timeline is drawn into the target. An undrawn frame
// still moves the scenes on exactly as a drawn one does.
enum class FrameDrawing { Drawn, Undrawn };

// The show itself, apart from whoever plays it: the five scenes, the one
// vertex array they draw from and the camera they share, drawn into a
// target at a music time. The live player (Demo) drives it by the music's
// clock in a window; a capture drives it in hand-driven time offscreen.
//
// Members are built top to bottom and destroyed bottom to top, so the
// vertex array goes last, all while the target's GL context still exists.
class Show {
public:
    // The music the live show plays and a video capture carries, in Res/.
    static constexpr const char* musicName = "audio.wav";
    // Sets `camera` to the show's shared perspective for a target of
    // `size`: 90 degrees, 16:9 letterboxed, near 0.01, far 100000.
    static void setShowPerspective(DDD::Projection3D& camera, sf::Vector2u size);

    // Builds the show for `target`, whose GL context must be current: loads
    // all content into GL objects and sets the GL state every frame relies
    // on (the vertex array, blending, the shared projection). Nothing when
    // a square picture the show cannot do without is missing: its scene has
    // said why on sf::err(), and the scenes after it were not built.
    static std::unique_ptr<Show> create(DDD::RenderTarget3D& target);
    Show(const Show&) = delete;
    Show& operator=(const Show&) = delete;

    // The target's size changed: the shared camera and the flat scenes'
    // own projections follow it.
    void resize();
    // One frame of the timeline: black during the lead-in; while playing,
    // the scene of music time `musicSeconds` updated and, when Drawn,
    // drawn, so a later frame shows what it would had all been drawn.
    // Returns the scene of the frame (None outside the playing phase).
    ActiveScene frame(ShowPhase phase, float musicSeconds, FrameDrawing drawing = FrameDrawing::Drawn);
    // A frame in hand-driven time: time is set to `origin` + `loopTime`,
    // and the music stands exactly the lead-in behind the loop clock.
    ActiveScene frameInVirtualTime(sf::Time origin, sf::Time loopTime, FrameDrawing drawing);
    // Runs the frames of a show at `fps`, in hand-driven time from `origin`,
    // from loop time 0 to just before `loopTime`, undrawn: the scenes then
    // stand where a show played from the beginning stands there.
    void runUndrawn(sf::Time origin, sf::Time loopTime, unsigned fps);
    // The two halves of a playing frame: the work of `scene` at music time
    // `musicSeconds`, then the frame's clears (none under the opening, which
    // covers the frame itself) and that scene's draw, which says whether the
    // scene drew or only showed a picture it kept.
    void update(ActiveScene scene, float musicSeconds);
    SceneDraw draw(ActiveScene scene);

private:
    explicit Show(DDD::RenderTarget3D& target);

    DDD::Drawable3D* drawable(ActiveScene scene);

    DDD::RenderTarget3D& target;
    // Built, and bound, before any scene uploads its geometry.
    DDD::VertexArray3D vertexArray;
    DDD::Projection3D camera;
    // All built in a show that create() returns. In one it discards, those
    // from the first whose square pictures could not be opened are empty.
    std::unique_ptr<Scene0> scene0;
    std::optional<Scene1> scene1;
    std::unique_ptr<Scene1_5> scene1_5;
    std::optional<Scene2> scene2;
    std::optional<Scene3> scene3;
};
