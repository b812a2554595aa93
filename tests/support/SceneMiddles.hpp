#pragma once

#include "facts/ShowTimes.hpp"

#include <array>

// Music times in the middle of each of the five scenes, the last one ending
// with the show: a moment of each, whatever the schedule's bounds are.
inline std::array<float, 5> sceneMiddles()
{
    using namespace ShowTimes;
    return {scene1 / 2.f, (scene1 + scene1_5) / 2.f, (scene1_5 + scene2) / 2.f, (scene2 + scene3) / 2.f,
            (scene3 + end - leadIn) / 2.f};
}
