/*
 * Maps clock times to scenes, phases and frame numbers, with no state of its own. frameTime() is
 * the one place where a frame number becomes a time; frameCount() and frameAt() search against it,
 * so all three agree on where each frame starts.
 */
#include "show/Schedule.hpp"

#include "facts/ShowTimes.hpp"

ActiveScene sceneAt(float m)
{
    // The tests run from the earliest bound up, so each one needs only an upper limit.
    if (m < ShowTimes::scene1)
        return ActiveScene::Scene0;
    if (m < ShowTimes::scene1_5)
        return ActiveScene::Scene1;
    if (m < ShowTimes::scene2)
        return ActiveScene::Scene1_5;
    if (m < ShowTimes::scene3)
        return ActiveScene::Scene2;
    if (m < ShowTimes::afterScene3)
        return ActiveScene::Scene3;
    return ActiveScene::None;
}

ShowPhase phaseAt(float loopSeconds)
{
    if (loopSeconds < ShowTimes::leadIn)
        return ShowPhase::LeadIn;
    return loopSeconds > ShowTimes::end ? ShowPhase::Over : ShowPhase::Playing;
}

sf::Time frameTime(long frame, unsigned fps)
{
    // Adding half of fps rounds to the nearest microsecond: frame 1 at 60 gives 1000030 / 60 =
    // 16667. fps must not be 0.
    const long long micro = (static_cast<long long>(frame) * 1000000 + fps / 2) / fps;
    return sf::microseconds(micro);
}

long frameCount(unsigned fps)
{
    long count = 0;
    // Frames count from 0, so the index of the first frame that is over equals the number before
    // it.
    while (phaseAt(frameTime(count, fps).asSeconds()) != ShowPhase::Over)
        ++count;
    return count;
}

long frameAt(float musicSeconds, unsigned fps)
{
    const sf::Time loop = sf::seconds(musicSeconds + ShowTimes::leadIn);
    long index = static_cast<long>(static_cast<double>(loop.asMicroseconds()) * fps / 1e6);
    // The estimate may be one off either way after rounding.
    while (index > 0 && frameTime(index, fps) > loop)
        --index;
    // At 60 fps a loop time of 33333 estimates 1.99998, cut to 1; frame 2 starts at 33333, so this
    // step moves on to 2.
    while (frameTime(index + 1, fps) <= loop)
        ++index;
    return index;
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
