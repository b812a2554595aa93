#pragma once

// The SFML 3 operations the show uses, written on the SFML 2.5 it builds
// against here. Everything that differs between the two versions lives in
// this file pair; moving to SFML 3 means rewriting only these functions.
// Names both versions accept are written that way elsewhere and need nothing
// here: enumerators qualified by their enum (sf::PrimitiveType::Triangles,
// sf::BlendMode::Factor::One) and rectangles made from a position and a size.
//
// It sits beneath everything else, the platform units included (the target
// zolke_sfml3): it knows only SFML.

#include <SFML/Audio/SoundSource.hpp>
#include <SFML/Audio/SoundStream.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>

#include <cstdint>

namespace sf3 {

// How a window is shown (sf::State in SFML 3).
enum class State { Windowed, Fullscreen };

// sf::Window::create(mode, title, style, state, settings).
void create(sf::Window& window, sf::VideoMode mode, const sf::String& title, std::uint32_t style, State state,
            const sf::ContextSettings& settings);

// sf::VideoMode::size, and sf::VideoMode(size, bitsPerPixel).
sf::Vector2u size(const sf::VideoMode& mode);
sf::VideoMode videoMode(sf::Vector2u size, unsigned bitsPerPixel);

// sf::ContextSettings{depthBits, stencilBits, antiAliasingLevel, majorVersion,
// minorVersion, sf::ContextSettings::Attribute::Core}: a core profile
// context without sRGB.
sf::ContextSettings coreContextSettings(unsigned depthBits, unsigned stencilBits, unsigned antiAliasingLevel,
                                        unsigned majorVersion, unsigned minorVersion);

// Whether `settings` describe a core profile context
// (settings.attributeFlags & sf::ContextSettings::Attribute::Core).
bool isCore(const sf::ContextSettings& settings);

// The window events the show reacts to; everything else is Other.
struct Event {
    enum class Type { Closed, Resized, KeyPressed, KeyReleased, FocusLost, MouseButtonPressed, Other };
    Type type = Type::Other;
    // sf::Keyboard::Key code of a key event; -1 for a key SFML cannot name.
    int key = -1;
    // A key event's Alt modifier (sf::Event::KeyPressed::alt).
    bool alt = false;
    // sf::Mouse::Button code of a mouse button event; -1 otherwise.
    int button = -1;
};

// Number of key codes (sf::Keyboard::KeyCount); Escape is code 36.
constexpr int KeyCount = 101;

// The codes the show reacts to (sf::Keyboard::Key::Escape and F4,
// sf::Mouse::Button::Right).
namespace Key {
constexpr int Escape = 36;
constexpr int F4 = 88;
} // namespace Key
namespace Button {
constexpr int Right = 1;
} // namespace Button

// Takes the next pending event; false when there is none.
bool pollEvent(sf::Window& window, Event& event);

// sf::Image::resize(size, color): the image becomes size, filled with color.
void resize(sf::Image& image, sf::Vector2u size, sf::Color color);

// sf::Image(size, pixels): RGBA bytes, top row first.
void create(sf::Image& image, sf::Vector2u size, const std::uint8_t* pixels);

// sf::Image::copy as SFML 3 does it: refused (false) unless the source
// rectangle lies wholly inside the source (an empty one means all of it) and
// the position inside the destination; clipped at the destination's right
// and bottom edges.
bool copy(sf::Image& destination, const sf::Image& source, sf::Vector2u destinationPosition,
          const sf::IntRect& sourceRect, bool applyAlpha);

// sf::SoundStream::play as SFML 3 does it: a stream that is stopped, also
// one that played to its end, starts again from its beginning.
void play(sf::SoundStream& stream);

// Seconds of which a whole number is a seek time that SFML 2.5 turns into a
// whole frame at 44.1 and 48 kHz, in mono and stereo. SFML 3 rounds a seek
// down to a whole frame; SFML 2.5 works the sample offset out in float
// arithmetic and does not, and from half a frame a stereo stream plays with
// its channels swapped and ends on a buffer OpenAL refuses.
constexpr float exactSeekStep = 0.25f;

// getStatus() == sf::SoundSource::Status::Playing.
bool isPlaying(const sf::SoundSource& source);

} // namespace sf3
