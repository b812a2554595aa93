#pragma once

namespace sf {

// SFML's window styles. On the web a Fullscreen window is one that fills
// the canvas's place in the page; any other is a canvas of the asked size.
namespace Style {
enum {
    None = 0,
    Titlebar = 1 << 0,
    Resize = 1 << 1,
    Close = 1 << 2,
    Fullscreen = 1 << 3,
    Default = Titlebar | Resize | Close
};
} // namespace Style

} // namespace sf
