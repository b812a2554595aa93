/*
 * Gathers one frame's events into flags, then reports at most one reason to end: Escape goes
 * before Alt-F4, and Alt-F4 before the right button.
 */
#include "app/EndRequest.hpp"

void EndRequest::beginFrame()
{
    m_keys.beginFrame();
    m_altF4 = false;
    m_rightButton = false;
}

void EndRequest::apply(const sf3::Event& event)
{
    using Type = sf3::Event::Type;
    m_keys.apply(event);
    // Or-ed with the earlier value, so a later event of the same frame cannot clear it.
    m_altF4 = m_altF4 || (event.type == Type::KeyPressed && event.key == sf3::Key::F4 && event.alt);
    m_rightButton = m_rightButton || (event.type == Type::MouseButtonPressed && event.button == sf3::Button::Right);
}

std::optional<ShowOutcome::End> EndRequest::requested() const
{
    if (m_keys.isHeld(sf3::Key::Escape) || m_keys.wasPressed(sf3::Key::Escape))
        return ShowOutcome::End::Escape;
    if (m_altF4)
        return ShowOutcome::End::AltF4;
    if (m_rightButton)
        return ShowOutcome::End::RightButton;
    return std::nullopt;
}
