#include "platform/ProcessClock.hpp"

#include <emscripten/emscripten.h>

sf::Time timeSinceProcessStart()
{
    // performance.now(): milliseconds since the page began to load.
    return sf::microseconds(static_cast<sf::Int64>(emscripten_get_now() * 1000.));
}
