#include "app/HeldKeys.hpp"

void HeldKeys::apply(const sf3::Event& event)
{
    using Type = sf3::Event::Type;
    const bool known = event.key >= 0 && event.key < sf3::KeyCount;
    if (event.type == Type::KeyPressed && known)
        m_held[static_cast<std::size_t>(event.key)] = true;
    else if (event.type == Type::KeyReleased && known)
        m_held[static_cast<std::size_t>(event.key)] = false;
    else if (event.type == Type::FocusLost)
        m_held.fill(false);
}

bool HeldKeys::isHeld(int key) const
{
    return key >= 0 && key < sf3::KeyCount && m_held[static_cast<std::size_t>(key)];
}
