#include "platform/ProcessClock.hpp"

#include <emscripten/emscripten.h>

sf::Time timeSinceProcessStart()
{
    // performance.now(): milliseconds since the page began to load.
    return sf::microseconds(static_cast<std::int64_t>(emscripten_get_now() * 1000.));
}
