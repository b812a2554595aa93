/*
 * Keeps two tables indexed by key code: one follows keys across frames, the other holds presses
 * until the next beginFrame(). Both go through slot(), so a key outside the tables is ignored in
 * events and answers false in queries.
 */
#include "app/HeldKeys.hpp"

#include <cstddef>
#include <optional>

namespace {

// The key's place in the tables; nothing for a key SFML cannot name.
std::optional<std::size_t> slot(sf::Keyboard::Key key)
{
    const int code = static_cast<int>(key);
    if (code < 0 || code >= static_cast<int>(sf::Keyboard::KeyCount))
        return std::nullopt;
    return static_cast<std::size_t>(code);
}

} // namespace

void HeldKeys::beginFrame()
{
    m_pressed.fill(false);
}

void HeldKeys::apply(const sf::Event& event)
{
    if (const auto* pressed = event.getIf<sf::Event::KeyPressed>()) {
        if (const std::optional<std::size_t> key = slot(pressed->code)) {
            m_held[*key] = true;
            m_pressed[*key] = true;
        }
    } else if (const auto* released = event.getIf<sf::Event::KeyReleased>()) {
        if (const std::optional<std::size_t> key = slot(released->code))
            m_held[*key] = false;
    } else if (event.is<sf::Event::FocusLost>()) {
        // A key let go while another window has the focus may send no release here, and would
        // otherwise stay held.
        m_held.fill(false);
    }
}

bool HeldKeys::isHeld(sf::Keyboard::Key key) const
{
    const std::optional<std::size_t> at = slot(key);
    return at && m_held[*at];
}

bool HeldKeys::wasPressed(sf::Keyboard::Key key) const
{
    const std::optional<std::size_t> at = slot(key);
    return at && m_pressed[*at];
}
