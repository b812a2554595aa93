/*
 * Runs the live timeline on one loop clock, from the frozen time of prepare() to the outcome
 * handed back by the last step. The order prepare(), start(), step() matters: step() dereferences
 * the music that start() creates and end() destroys. A step takes the window's events first, then
 * derives the phase from the loop clock and draws at the music's time. Whatever stops the show
 * goes through end(), whose filled outcome breaks the loop in run().
 */
#include "app/Demo.hpp"

#include "facts/ShowTimes.hpp"
#include "platform/ProcessClock.hpp"
#include "show/Schedule.hpp"

#include <chrono>
#include <cstddef>

Demo::Demo(DDD::RenderWindow3D& window, std::unique_ptr<Show> show, std::string musicName)
    : window(window), show(std::move(show)), musicName(std::move(musicName))
{
}

std::unique_ptr<Demo> Demo::create(DDD::RenderWindow3D& window, std::string musicName)
{
    std::unique_ptr<Show> show = Show::create(window);
    if (show == nullptr)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Demo>(new Demo(window, std::move(show), std::move(musicName)));
}

ShowOutcome Demo::run(float startSeconds)
{
    prepare(startSeconds);
    start();
    for (;;) {
        Step frame = step();
        if (frame.outcome)
            return *frame.outcome;
    }
}

void Demo::prepare(float startSeconds)
{
    // Time is frozen before the restart, so the loop clock begins at exactly zero and loading adds
    // nothing to it.
    DDD::TimeSource::useManual(DDD::TimeSource::now());
    loopClock.restart();
    // The argument is music time but the loop clock also counts the lead-in, so a start at 10 runs
    // the loop to 10 plus the lead-in.
    if (startSeconds > 0.f)
        fastForward(sf::seconds(startSeconds + ShowTimes::leadIn));
}

void Demo::start()
{
    window.setVerticalSyncEnabled(true);
    window.setMouseCursorVisible(false);
    window.setActive(false);
    window.setActive(true);
    music.emplace(musicName);

    DDD::TimeSource::useSteady();
    outcome = ShowOutcome();
    outcome.loopStart = timeSinceProcessStart().asSeconds();
    const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The wall time at which the loop clock read zero: after a fast-forward to 12 seconds, that
    // lies 12 seconds before now.
    outcome.loopZeroWall = wall - loopClock.getElapsedTime().asSeconds();
}

Demo::Step Demo::step()
{
    if (!window.isOpen())
        return end(ShowOutcome::End::Closed, loopClock.getElapsedTime().asSeconds());
    if (const std::optional<ShowOutcome::End> why = pollEvents())
        return end(*why, loopClock.getElapsedTime().asSeconds());
    const sf::Time loopTime = loopClock.getElapsedTime();
    const ShowPhase phase = phaseAt(loopTime.asSeconds());
    // Called in the lead-in too, because the music must start early by the sound output's delay.
    if (music->keepPlaying(loopTime))
        outcome.musicRestarted(loopTime.asSeconds());
    if (phase == ShowPhase::Over)
        return end(ShowOutcome::End::EndOfShow, loopTime.asSeconds());
    Step frame;
    if (phase == ShowPhase::Playing) {
        // The loop clock is read afresh because starting or restarting the music above may have
        // taken time.
        frame.musicSeconds = music->seconds(loopClock.getElapsedTime());
        frame.scene = show->frame(phase, frame.musicSeconds);
        const std::size_t changes = outcome.scenes.size();
        outcome.shown(frame.scene, loopTime.asSeconds(), frame.musicSeconds);
        frame.sceneChanged = outcome.scenes.size() > changes;
    } else {
        show->frame(phase, 0.f);
    }
    window.display();
    return frame;
}

Demo::Step Demo::end(ShowOutcome::End why, float loopSeconds)
{
    // No step() may follow, as the music it dereferences is gone.
    music.reset();
    Step frame;
    frame.outcome = outcome.endedBy(why, loopSeconds);
    return frame;
}

std::optional<ShowOutcome::End> Demo::pollEvents()
{
    endRequest.beginFrame();
    while (const std::optional<sf::Event> event = window.pollEvent()) {
        // Returning at once lets a close request win over an Escape polled earlier in the same
        // frame.
        if (event->is<sf::Event::Closed>())
            return ShowOutcome::End::Closed;
        if (event->is<sf::Event::Resized>())
            show->resize();
        endRequest.apply(*event);
    }
    return endRequest.requested();
}

void Demo::fastForward(sf::Time loopTime)
{
    const sf::Time origin = DDD::TimeSource::now();
    show->runUndrawn(origin, loopTime, standardFps);
    // Counted from the saved origin, so the loop clock reads exactly loopTime.
    DDD::TimeSource::useManual(origin + loopTime);
}
