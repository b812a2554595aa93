#pragma once

#include "app/EndRequest.hpp"
#include "app/ShowOutcome.hpp"
#include "ddd/RenderWindow3D.hpp"
#include "show/Show.hpp"

#include <SFML/System/Time.hpp>

#include <memory>
#include <optional>

// The show played live: the timeline that drives a Show in the window by
// the music's clock, plays the music, and ends the show after its minute or
// when the viewer asks. The window is main's, and outlives the Demo, so
// that every GL object goes while its context exists.
class Demo {
public:
    // Builds the show in `window`, whose context must be current; nothing
    // when the show cannot be built (see Show::create).
    static std::unique_ptr<Demo> create(DDD::RenderWindow3D& window);
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // The live timeline: returns after the show's minute, when the viewer
    // ends it or when the window is closed, and tells how and when it ended.
    // From a `startSeconds` music time above zero it starts there at once,
    // with the music sought to it and every scene as it would stand had the
    // show played from the beginning.
    ShowOutcome run(float startSeconds = 0.f);

private:
    Demo(DDD::RenderWindow3D& window, std::unique_ptr<Show> show);

    // Takes this frame's window events: passes a resize on to the show, and
    // says why the show must end, if it must.
    std::optional<ShowOutcome::End> pollEvents();
    // Runs the frames of the first `loopTime` of the show, undrawn, in
    // hand-driven time, then hands time back to the steady clock there.
    void fastForward(sf::Time loopTime);

    DDD::RenderWindow3D& window;
    std::unique_ptr<Show> show;
    EndRequest endRequest;
};
