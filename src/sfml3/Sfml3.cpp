/*
 * Forwards window, image and sound operations to SFML 2.5 objects that the caller owns, keeping no
 * state between calls. Most of the work lies where plain forwarding would behave differently: the
 * window state is folded into the style bits, an SFML event is flattened into one small struct, an
 * image copy is checked before SFML can adjust its rectangle, and a stopped stream is rewound
 * before it plays. Key and button codes pass through as SFML numbers them, so the header's
 * constants have to agree with SFML's enumerators.
 */
#include "sfml3/Sfml3.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace sf3 {

// pollEvent hands out SFML's raw codes while callers compare them with the header's plain numbers.
// Should the numbering differ, the build stops here instead of keys being silently mistaken for
// one another.
static_assert(KeyCount == sf::Keyboard::KeyCount && Key::Escape == sf::Keyboard::Escape && Key::F4 == sf::Keyboard::F4 &&
              Button::Right == sf::Mouse::Right);

// Windowed leaves the style as it came, so a Fullscreen bit already present in it still takes
// effect.
void create(sf::Window& window, sf::VideoMode mode, const sf::String& title, std::uint32_t style, State state,
            const sf::ContextSettings& settings)
{
    // SFML 2.5 has the fullscreen state as a style bit.
    const std::uint32_t style25 = state == State::Fullscreen ? (style | sf::Style::Fullscreen) : style;
    window.create(mode, title, style25, settings);
}

sf::Vector2u size(const sf::VideoMode& mode)
{
    return {mode.width, mode.height};
}

sf::VideoMode videoMode(sf::Vector2u size, unsigned bitsPerPixel)
{
    return sf::VideoMode(size.x, size.y, bitsPerPixel);
}

sf::ContextSettings coreContextSettings(unsigned depthBits, unsigned stencilBits, unsigned antiAliasingLevel,
                                        unsigned majorVersion, unsigned minorVersion)
{
    return sf::ContextSettings(depthBits, stencilBits, antiAliasingLevel, majorVersion, minorVersion,
                               sf::ContextSettings::Core, false);
}

bool isCore(const sf::ContextSettings& settings)
{
    return (settings.attributeFlags & sf::ContextSettings::Core) != 0;
}

// True means that an event was taken, even one of no interest: that comes out as Other, so a loop
// on the result drains the whole queue instead of ending at the first mouse move.
bool pollEvent(sf::Window& window, Event& event)
{
    sf::Event raw;
    if (!window.pollEvent(raw))
        return false;
    // Clears what the caller's struct holds from an earlier event; the cases below fill in only
    // their own fields, and the default case relies on the type being Other already.
    event = Event{};
    switch (raw.type) {
    case sf::Event::Closed: event.type = Event::Type::Closed; break;
    case sf::Event::Resized: event.type = Event::Type::Resized; break;
    case sf::Event::LostFocus: event.type = Event::Type::FocusLost; break;
    case sf::Event::KeyPressed:
        event.type = Event::Type::KeyPressed;
        event.key = raw.key.code;
        event.alt = raw.key.alt;
        break;
    case sf::Event::KeyReleased:
        event.type = Event::Type::KeyReleased;
        event.key = raw.key.code;
        event.alt = raw.key.alt;
        break;
    case sf::Event::MouseButtonPressed:
        event.type = Event::Type::MouseButtonPressed;
        event.button = raw.mouseButton.button;
        break;
    default: break;
    }
    return true;
}

void resize(sf::Image& image, sf::Vector2u size, sf::Color color)
{
    image.create(size.x, size.y, color);
}

void create(sf::Image& image, sf::Vector2u size, const std::uint8_t* pixels)
{
    image.create(size.x, size.y, pixels);
}

// SFML's copy returns nothing, so each refusal is decided here beforehand, and the destination is
// untouched whenever the result is false.
bool copy(sf::Image& destination, const sf::Image& source, sf::Vector2u destinationPosition,
          const sf::IntRect& sourceRect, bool applyAlpha)
{
    const sf::Vector2u sourceSize = source.getSize();
    const sf::Vector2u destinationSize = destination.getSize();
    if (sourceSize.x == 0 || sourceSize.y == 0 || destinationSize.x == 0 || destinationSize.y == 0)
        return false;
    // Negative values have to go first, because the bounds test below casts to unsigned. Two
    // non-negative ints also add up without overflow there: left 10 and width 8 make 18, which a
    // source 16 wide refuses.
    if (sourceRect.left < 0 || sourceRect.top < 0 || sourceRect.width < 0 || sourceRect.height < 0)
        return false;
    sf::IntRect rect = sourceRect;
    // One zero side is enough to select the whole source, and left and top are then dropped: (3,
    // 3, 0, 5) copies everything.
    if (rect.width == 0 || rect.height == 0)
        rect = sf::IntRect(0, 0, static_cast<int>(sourceSize.x), static_cast<int>(sourceSize.y));
    else if (static_cast<unsigned>(rect.left) + static_cast<unsigned>(rect.width) > sourceSize.x ||
             static_cast<unsigned>(rect.top) + static_cast<unsigned>(rect.height) > sourceSize.y)
        return false;
    if (destinationPosition.x >= destinationSize.x || destinationPosition.y >= destinationSize.y)
        return false;
    // SFML 2.5 would clamp a bad source rectangle instead of refusing it;
    // with a valid one it clips at the destination edges as SFML 3 does.
    destination.copy(source, destinationPosition.x, destinationPosition.y, rect, applyAlpha);
    return true;
}

// A paused stream skips the rewind and resumes where it was.
void play(sf::SoundStream& stream)
{
    // SFML 2.5 leaves a stream that played to its end at its end, so play()
    // alone would stop again at once; stop() rewinds it.
    if (stream.getStatus() == sf::SoundSource::Stopped)
        stream.stop();
    stream.play();
}

bool isPlaying(const sf::SoundSource& source)
{
    return source.getStatus() == sf::SoundSource::Playing;
}

} // namespace sf3
