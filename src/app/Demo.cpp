#include "app/Demo.hpp"

#include "app/LiveMusic.hpp"
#include "ddd/Clock.hpp"
#include "facts/ShowTimes.hpp"
#include "platform/ProcessClock.hpp"
#include "sfml3/Sfml3.hpp"

namespace {

// Frame rate of the fast-forward to a later start: that of most displays.
constexpr unsigned fastForwardFps = 60;

} // namespace

Demo::Demo(DDD::RenderWindow3D& window, std::unique_ptr<Show> show) : window(window), show(std::move(show)) {}

std::unique_ptr<Demo> Demo::create(DDD::RenderWindow3D& window)
{
    std::unique_ptr<Show> show = Show::create(window);
    if (show == nullptr)
        return nullptr;
    return std::unique_ptr<Demo>(new Demo(window, std::move(show)));
}

ShowOutcome Demo::run(float startSeconds)
{
    window.setVerticalSyncEnabled(true);
    window.setMouseCursorVisible(false);
    window.setActive(false);
    window.setActive(true);
    // Lives as long as the timeline, so it stops before any scene goes.
    LiveMusic music(startSeconds);

    const bool seek = startSeconds > 0.f;
    if (seek)
        DDD::TimeSource::useManual(DDD::TimeSource::now());
    DDD::Clock loopClock;
    ShowOutcome outcome;
    outcome.loopStart = timeSinceProcessStart().asSeconds();
    if (seek)
        fastForward(sf::seconds(startSeconds + ShowTimes::leadIn));
    while (window.isOpen()) {
        if (const std::optional<ShowOutcome::End> why = pollEvents())
            return outcome.endedBy(*why, loopClock.getElapsedTime().asSeconds());
        const sf::Time loopTime = loopClock.getElapsedTime();
        const ShowPhase phase = phaseAt(loopTime.asSeconds());
        if (phase != ShowPhase::LeadIn && music.keepPlaying(loopTime))
            outcome.musicRestarted(loopTime.asSeconds());
        if (phase == ShowPhase::Over)
            return outcome.endedBy(ShowOutcome::End::EndOfShow, loopTime.asSeconds());
        if (phase == ShowPhase::Playing)
            outcome.shown(show->frame(phase, music.seconds(loopClock.getElapsedTime())), loopTime.asSeconds());
        else
            show->frame(phase, 0.f);
        window.display();
    }
    return outcome.endedBy(ShowOutcome::End::Closed, loopClock.getElapsedTime().asSeconds());
}

std::optional<ShowOutcome::End> Demo::pollEvents()
{
    endRequest.beginFrame();
    sf3::Event event;
    while (sf3::pollEvent(window, event)) {
        if (event.type == sf3::Event::Type::Closed)
            return ShowOutcome::End::Closed;
        if (event.type == sf3::Event::Type::Resized)
            show->resize();
        endRequest.apply(event);
    }
    return endRequest.requested();
}

void Demo::fastForward(sf::Time loopTime)
{
    const sf::Time origin = DDD::TimeSource::now();
    show->runUndrawn(origin, loopTime, fastForwardFps);
    DDD::TimeSource::useManual(origin + loopTime);
    DDD::TimeSource::useSteady();
}
