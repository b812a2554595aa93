#pragma once

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace sf {

// A window event as SFML 2.5 has it: its type, and the member of the union
// that type names.
struct Event {
    struct SizeEvent {
        unsigned int width;
        unsigned int height;
    };
    struct KeyEvent {
        Keyboard::Key code;
        bool alt;
        bool control;
        bool shift;
        bool system;
    };
    struct MouseButtonEvent {
        Mouse::Button button;
        int x;
        int y;
    };

    // The events a page gives; a page is never closed from within.
    enum EventType { Closed, Resized, LostFocus, KeyPressed, KeyReleased, MouseButtonPressed };

    EventType type;
    union {
        SizeEvent size;
        KeyEvent key;
        MouseButtonEvent mouseButton;
    };
};

} // namespace sf
