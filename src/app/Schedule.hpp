#pragma once

// Which scene the music's playing position shows.
enum class ActiveScene { Scene0, Scene1, Scene1_5, Scene2, Scene3, None };

// Music seconds at which each scene takes over; the last one ends Scene3.
namespace ScheduleTimes {
constexpr float scene1 = 5.581f;
constexpr float scene1_5 = 30.f;
constexpr float scene2 = 31.f;
constexpr float scene3 = 51.f;
constexpr float end = 65.f;
} // namespace ScheduleTimes

// Each boundary belongs to the scene it starts.
ActiveScene sceneAt(float musicSeconds);

// The scene's class name ("Scene1_5"), or "none".
const char* sceneName(ActiveScene scene);
