#include <SFML/Window/Window.hpp>

#include <SFML/System/Err.hpp>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <ostream>

namespace sf {

namespace {

constexpr const char* canvas = "#canvas";
// The legacy key code of Escape.
constexpr unsigned long escapeCode = 27;
// How soon after leaving fullscreen a page may be hidden for it not to be
// the viewer's Escape, in milliseconds.
constexpr double hiddenWithinMs = 500.;

// The key a browser key event names by its legacy key code, which names
// the key as the keyboard's layout has it, as SFML's codes do; Unknown for
// the keys the code does not name.
Keyboard::Key keyOf(unsigned long keyCode)
{
    constexpr unsigned long space = 32;
    constexpr unsigned long enter = 13;
    constexpr unsigned long digit0 = 48;
    constexpr unsigned long letterA = 65;
    constexpr unsigned long f1 = 112;
    constexpr int letters = 26;
    constexpr int digits = 10;
    constexpr int functionKeys = 15;
    const auto from = [](Keyboard::Key first, unsigned long offset) {
        return static_cast<Keyboard::Key>(static_cast<int>(first) + static_cast<int>(offset));
    };
    if (keyCode == escapeCode)
        return Keyboard::Key::Escape;
    if (keyCode == space)
        return Keyboard::Key::Space;
    if (keyCode == enter)
        return Keyboard::Key::Enter;
    if (keyCode >= letterA && keyCode < letterA + letters)
        return from(Keyboard::Key::A, keyCode - letterA);
    if (keyCode >= digit0 && keyCode < digit0 + digits)
        return from(Keyboard::Key::Num0, keyCode - digit0);
    if (keyCode >= f1 && keyCode < f1 + functionKeys)
        return from(Keyboard::Key::F1, keyCode - f1);
    return Keyboard::Key::Unknown;
}

// The browser numbers its buttons left, middle, right, back, forward.
Mouse::Button buttonOf(unsigned short button)
{
    static constexpr Mouse::Button buttons[] = {Mouse::Button::Left, Mouse::Button::Middle, Mouse::Button::Right,
                                                Mouse::Button::Extra1, Mouse::Button::Extra2};
    return button < std::size(buttons) ? buttons[button] : Mouse::Button::Left;
}

// A key event of SFML's `Type` (KeyPressed or KeyReleased).
template <typename Type>
Event keyEvent(const EmscriptenKeyboardEvent& key)
{
    return Type{keyOf(key.keyCode), key.altKey != 0, key.ctrlKey != 0, key.shiftKey != 0, key.metaKey != 0};
}

EM_JS(void, showCanvasCursor, (int visible),
      { document.getElementById("canvas").style.cursor = visible ? "" : "none"; });

} // namespace

Window::~Window()
{
    close();
}

void Window::create(VideoMode mode, const String&, std::uint32_t, State state, const ContextSettings& settings)
{
    close();
    m_fillsPage = state == State::Fullscreen;
    if (!m_fillsPage) {
        emscripten_set_element_css_size(canvas, mode.size.x, mode.size.y);
        emscripten_set_canvas_element_size(canvas, static_cast<int>(mode.size.x), static_cast<int>(mode.size.y));
        m_size = mode.size;
    }

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Opaque: otherwise blending lets the page show through the picture.
    attributes.alpha = EM_FALSE;
    attributes.depth = settings.depthBits > 0;
    attributes.stencil = settings.stencilBits > 0;
    attributes.antialias = settings.antiAliasingLevel > 0;
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attributes);
    if (context <= 0) {
        err() << "The browser gave no WebGL 2 context (emscripten result " << context << ")" << std::endl;
        return;
    }
    m_context = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);

    // Queued as they come, for pollEvent; the browser does with them what it
    // would do anyway.
    const auto keyPressed = [](int, const EmscriptenKeyboardEvent* key, void* window) -> EM_BOOL {
        static_cast<Window*>(window)->push(keyEvent<Event::KeyPressed>(*key));
        return EM_FALSE;
    };
    const auto keyReleased = [](int, const EmscriptenKeyboardEvent* key, void* window) -> EM_BOOL {
        static_cast<Window*>(window)->push(keyEvent<Event::KeyReleased>(*key));
        return EM_FALSE;
    };
    const auto buttonPressed = [](int, const EmscriptenMouseEvent* mouse, void* window) -> EM_BOOL {
        static_cast<Window*>(window)->push(Event::MouseButtonPressed{
            buttonOf(mouse->button), {static_cast<int>(mouse->targetX), static_cast<int>(mouse->targetY)}});
        return EM_FALSE;
    };
    // A browser without keyboard lock (Firefox, Safari) takes Escape to leave
    // fullscreen and never passes it on: leaving fullscreen is that Escape,
    // pressed and released, unless the page is hidden soon after (another
    // tab or app came to the front, which leaves fullscreen first).
    const auto fullscreenChanged = [](int, const EmscriptenFullscreenChangeEvent* change, void* window) -> EM_BOOL {
        EmscriptenVisibilityChangeEvent visibility{};
        emscripten_get_visibility_status(&visibility);
        auto& left = static_cast<Window*>(window)->m_leftFullscreenAt;
        left = change->isFullscreen == 0 && visibility.hidden == 0 ? std::optional(emscripten_get_now()) : std::nullopt;
        return EM_FALSE;
    };
    const auto visibilityChanged = [](int, const EmscriptenVisibilityChangeEvent* visibility, void* window) -> EM_BOOL {
        if (visibility->hidden != 0)
            static_cast<Window*>(window)->m_leftFullscreenAt.reset();
        return EM_FALSE;
    };
    const auto focusLost = [](int, const EmscriptenFocusEvent*, void* window) -> EM_BOOL {
        static_cast<Window*>(window)->push(Event::FocusLost{});
        return EM_FALSE;
    };
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, +keyPressed);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, +keyReleased);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, +buttonPressed);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, +focusLost);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, +fullscreenChanged);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, +visibilityChanged);
    if (m_fillsPage)
        followCanvas();
    m_events.clear();
    m_leftFullscreenAt.reset();
    onCreate();
}

void Window::close()
{
    if (m_context <= 0)
        return;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_webgl_destroy_context(m_context);
    m_context = 0;
    m_events.clear();
    m_leftFullscreenAt.reset();
}

std::optional<Event> Window::pollEvent()
{
    if (m_fillsPage && isOpen())
        followCanvas();
    if (m_leftFullscreenAt && emscripten_get_now() - *m_leftFullscreenAt >= hiddenWithinMs) {
        m_leftFullscreenAt.reset();
        EmscriptenKeyboardEvent escape{};
        escape.keyCode = escapeCode;
        push(keyEvent<Event::KeyPressed>(escape));
        push(keyEvent<Event::KeyReleased>(escape));
    }
    if (m_events.empty())
        return std::nullopt;
    const Event event = m_events.front();
    m_events.pop_front();
    return event;
}

void Window::setMouseCursorVisible(bool visible)
{
    showCanvasCursor(visible);
}

bool Window::setActive(bool active) const
{
    return emscripten_webgl_make_context_current(active ? m_context : 0) == EMSCRIPTEN_RESULT_SUCCESS;
}

void Window::followCanvas()
{
    double width = 0.;
    double height = 0.;
    emscripten_get_element_css_size(canvas, &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    const Vector2u size(static_cast<unsigned>(std::lround(width * ratio)),
                        static_cast<unsigned>(std::lround(height * ratio)));
    if (size == m_size)
        return;
    m_size = size;
    emscripten_set_canvas_element_size(canvas, static_cast<int>(size.x), static_cast<int>(size.y));
    push(Event::Resized{size});
}

} // namespace sf
