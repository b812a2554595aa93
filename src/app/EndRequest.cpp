/*
 * Collects one frame's events into flags and turns them into a single reason to end, Escape
 * ranking before Alt-F4 and that before the right button.
 */
#include "app/EndRequest.hpp"

void EndRequest::beginFrame()
{
    m_keys.beginFrame();
    m_altF4 = false;
    m_rightButton = false;
}

void EndRequest::apply(const sf::Event& event)
{
    m_keys.apply(event);
    // Earlier hits are or-ed in, so a later key or click in the same frame cannot erase them.
    if (const auto* pressed = event.getIf<sf::Event::KeyPressed>())
        m_altF4 = m_altF4 || (pressed->code == sf::Keyboard::Key::F4 && pressed->alt);
    else if (const auto* clicked = event.getIf<sf::Event::MouseButtonPressed>())
        m_rightButton = m_rightButton || clicked->button == sf::Mouse::Button::Right;
}

std::optional<ShowOutcome::End> EndRequest::requested() const
{
    if (m_keys.isHeld(sf::Keyboard::Key::Escape) || m_keys.wasPressed(sf::Keyboard::Key::Escape))
        return ShowOutcome::End::Escape;
    if (m_altF4)
        return ShowOutcome::End::AltF4;
    if (m_rightButton)
        return ShowOutcome::End::RightButton;
    return std::nullopt;
}
