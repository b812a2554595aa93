#pragma once

#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/WindowEnums.hpp>

#include <cstdint>
#include <deque>
#include <optional>

namespace sf {

// SFML's window (its WindowBase's part with it) as a page has one: the
// page's canvas (the element with id "canvas") with a WebGL 2 context,
// current from create() on. A Fullscreen window fills the canvas's place in
// the page, its pixels those of the screen (CSS size times the device pixel
// ratio), and follows it as it changes; a Windowed one is a canvas of the
// mode's size in CSS pixels, one pixel each. The page owns its title.
// Events come from the browser's keyboard, mouse and focus events, queued
// until polled; a canvas that changed size is seen when events are polled.
// One window at a time.
class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes the context; the window stays closed, with the browser's reason
    // on sf::err(), when the browser gives no WebGL 2.
    virtual void create(VideoMode mode, const String& title, std::uint32_t style, State state,
                        const ContextSettings& settings);
    virtual void close();
    [[nodiscard]] bool isOpen() const { return m_context > 0; }

    [[nodiscard]] std::optional<Event> pollEvent();
    // The size of the canvas's drawing buffer.
    [[nodiscard]] Vector2u getSize() const { return m_size; }
    // A page's frames come at the display's rate anyway.
    void setVerticalSyncEnabled(bool) {}
    void setMouseCursorVisible(bool visible);
    [[nodiscard]] bool setActive(bool active = true) const;
    // The browser shows the frame when the page hands control back to it.
    void display() {}

protected:
    // Called once the context exists, as SFML does.
    virtual void onCreate() {}

private:
    // A filling window takes the canvas's current place in the page; a
    // change is queued as a Resized event.
    void followCanvas();
    void push(const Event& event) { m_events.push_back(event); }

    int m_context = 0;
    bool m_fillsPage = false;
    // When the viewer left fullscreen (emscripten_get_now()), the page
    // staying in front so far: an Escape, once it has stayed so a moment.
    std::optional<double> m_leftFullscreenAt;
    Vector2u m_size;
    std::deque<Event> m_events;
};

} // namespace sf
