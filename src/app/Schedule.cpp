/*
 * Maps a music position to a scene, a loop clock reading to a phase and a frame number to a time,
 * keeping no state between calls.
 */
#include "app/Schedule.hpp"

#include "app/MusicClock.hpp"

ActiveScene sceneAt(float m)
{
    // The boundaries are tested in rising order, so the first match wins: 30.0 fails the first two
    // tests and gives Scene1_5.
    if (m < ScheduleTimes::scene1)
        return ActiveScene::Scene0;
    if (m < ScheduleTimes::scene1_5)
        return ActiveScene::Scene1;
    if (m < ScheduleTimes::scene2)
        return ActiveScene::Scene1_5;
    if (m < ScheduleTimes::scene3)
        return ActiveScene::Scene2;
    if (m < ScheduleTimes::end)
        return ActiveScene::Scene3;
    return ActiveScene::None;
}

ShowPhase phaseAt(float loopSeconds)
{
    if (loopSeconds < MusicClock::leadIn)
        return ShowPhase::LeadIn;
    return loopSeconds > showEnd ? ShowPhase::Over : ShowPhase::Playing;
}

sf::Time frameTime(long frame, unsigned fps)
{
    // Adding half of fps before dividing rounds to the nearest microsecond: frame 1 at 60 fps is
    // 1000030 / 60 = 16667. fps must not be 0.
    const long long micro = (static_cast<long long>(frame) * 1000000 + fps / 2) / fps;
    return sf::microseconds(micro);
}

const char* sceneName(ActiveScene scene)
{
    switch (scene) {
    case ActiveScene::Scene0: return "Scene0";
    case ActiveScene::Scene1: return "Scene1";
    case ActiveScene::Scene1_5: return "Scene1_5";
    case ActiveScene::Scene2: return "Scene2";
    case ActiveScene::Scene3: return "Scene3";
    case ActiveScene::None: break;
    }
    return "none";
}
