#pragma once

#include "app/EndRequest.hpp"
#include "app/LiveMusic.hpp"
#include "app/ShowOutcome.hpp"
#include "ddd/Clock.hpp"
#include "ddd/RenderWindow3D.hpp"
#include "show/Show.hpp"

#include <SFML/System/Time.hpp>

#include <memory>
#include <optional>
#include <string>

// The show played live: the timeline that drives a Show in the window by
// the music's clock, plays the music, and ends the show after its minute or
// when the viewer asks. The window is main's, and outlives the Demo, so
// that every GL object goes while its context exists.
//
// The timeline runs in steps of one frame each, so that whoever owns the
// frame loop drives it: run() loops over them until the show is over; a web
// page calls step() once for each frame the browser asks for.
class Demo {
public:
    // What one step of the timeline did.
    struct Step {
        // The scene drawn and its music time; None outside the playing
        // phase (lead-in, end).
        ActiveScene scene = ActiveScene::None;
        float musicSeconds = 0.f;
        // Whether the outcome's report gained a scene change with this frame.
        bool sceneChanged = false;
        // How and when the show ended, once it has; the music is stopped
        // by then.
        std::optional<ShowOutcome> outcome;
    };

    // Builds the show in `window`, whose context must be current; nothing
    // when the show cannot be built (see Show::create). The music it plays
    // is `musicName` in Res/.
    static std::unique_ptr<Demo> create(DDD::RenderWindow3D& window, std::string musicName = Show::musicName);
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // The whole live timeline: prepare() and start(), then steps until the
    // show is over, after the show's minute, when the viewer ends it or when
    // the window is closed; tells how and when it ended.
    ShowOutcome run(float startSeconds = 0.f);

    // Readies the timeline's loop clock in hand-driven time, which stands
    // still until start(). From a `startSeconds` music time above zero the
    // show starts there at once: every scene is run to where it would stand
    // had the show played from the beginning, so that start() has nothing
    // left to do but start (a web page prepares before the viewer's click).
    void prepare(float startSeconds = 0.f);
    // Starts the loop clock that prepare() readied, on the steady clock, and
    // opens the music, which is sought to the show's time as it starts.
    void start();
    // One frame of the timeline start() began: the window's events, the
    // music, the frame drawn and displayed.
    Step step();

private:
    Demo(DDD::RenderWindow3D& window, std::unique_ptr<Show> show, std::string musicName);

    // Takes this frame's window events: passes a resize on to the show, and
    // says why the show must end, if it must.
    std::optional<ShowOutcome::End> pollEvents();
    // Runs the frames of the first `loopTime` of the show, undrawn, in
    // hand-driven time, which then stands there.
    void fastForward(sf::Time loopTime);
    // The outcome of a show that ended for `why` at loop time `loopSeconds`;
    // the music stops here.
    Step end(ShowOutcome::End why, float loopSeconds);

    DDD::RenderWindow3D& window;
    std::unique_ptr<Show> show;
    std::string musicName;
    EndRequest endRequest;
    DDD::Clock loopClock;
    ShowOutcome outcome;
    // Lives from start() to the end of the timeline, so it stops before any
    // scene goes.
    std::optional<LiveMusic> music;
};
