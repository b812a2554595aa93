/*
 * Keeps two tables indexed by key code: one follows presses, releases and focus loss across
 * frames, the other collects presses until beginFrame() clears it.
 */
#include "app/HeldKeys.hpp"

namespace {

bool isKnown(int key)
{
    return key >= 0 && key < sf3::KeyCount;
}

} // namespace

void HeldKeys::beginFrame()
{
    m_pressed.fill(false);
}

void HeldKeys::apply(const sf3::Event& event)
{
    using Type = sf3::Event::Type;
    const bool known = isKnown(event.key);
    if (event.type == Type::KeyPressed && known) {
        m_held[static_cast<std::size_t>(event.key)] = true;
        m_pressed[static_cast<std::size_t>(event.key)] = true;
    } else if (event.type == Type::KeyReleased && known) {
        m_held[static_cast<std::size_t>(event.key)] = false;
    } else if (event.type == Type::FocusLost) {
        // A key released while another window has the focus sends no release here, and would
        // otherwise stay held.
        m_held.fill(false);
    }
}

bool HeldKeys::isHeld(int key) const
{
    return isKnown(key) && m_held[static_cast<std::size_t>(key)];
}

bool HeldKeys::wasPressed(int key) const
{
    return isKnown(key) && m_pressed[static_cast<std::size_t>(key)];
}
