#include "app/Schedule.hpp"

ActiveScene sceneAt(float m)
{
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
