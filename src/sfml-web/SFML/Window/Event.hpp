#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <variant>

namespace sf {

// A window event as SFML 3 has it: one of its subtypes, asked for with
// is<T>() and getIf<T>(). These are the events a page gives.
class Event {
public:
    struct Closed {};
    struct Resized {
        Vector2u size;
    };
    struct FocusLost {};
    struct KeyPressed {
        Keyboard::Key code{};
        bool alt{};
        bool control{};
        bool shift{};
        bool system{};
    };
    struct KeyReleased {
        Keyboard::Key code{};
        bool alt{};
        bool control{};
        bool shift{};
        bool system{};
    };
    struct MouseButtonPressed {
        Mouse::Button button{};
        Vector2i position;
    };

    template <typename TEventSubtype>
    Event(const TEventSubtype& eventSubtype) : m_data(eventSubtype)
    {
    }

    template <typename TEventSubtype>
    [[nodiscard]] bool is() const
    {
        return std::holds_alternative<TEventSubtype>(m_data);
    }

    template <typename TEventSubtype>
    [[nodiscard]] const TEventSubtype* getIf() const
    {
        return std::get_if<TEventSubtype>(&m_data);
    }

private:
    std::variant<Closed, Resized, FocusLost, KeyPressed, KeyReleased, MouseButtonPressed> m_data;
};

} // namespace sf
