#pragma once

namespace sf {

// SFML's window styles; a page's canvas has none of its own.
namespace Style {
enum {
    None = 0,
    Titlebar = 1 << 0,
    Resize = 1 << 1,
    Close = 1 << 2,
    Default = Titlebar | Resize | Close
};
} // namespace Style

// On the web a Fullscreen window is one that fills the canvas's place in
// the page; a Windowed one is a canvas of the asked size.
enum class State { Windowed, Fullscreen };

} // namespace sf
