#pragma once

// SFML's fixed-size integer names, for the web side of the sfml3 room.
//
// The web build has no SFML: this folder gives the part of SFML 2.5's API
// the show uses, written for emscripten, under SFML's own include names, so
// the show compiles unchanged against it. It is on the web build's include
// path only. The arithmetic (Time, Transform, Transformable, Image) computes
// exactly as SFML 2.5.1 does, so the web draws the desktop's pictures; the
// window is a canvas with a WebGL 2 context, the music a whole decoded Ogg
// Vorbis played through OpenAL.

#include <cstdint>

namespace sf {

using Int8 = std::int8_t;
using Uint8 = std::uint8_t;
using Int16 = std::int16_t;
using Uint16 = std::uint16_t;
using Int32 = std::int32_t;
using Uint32 = std::uint32_t;
using Int64 = std::int64_t;
using Uint64 = std::uint64_t;

} // namespace sf
