#pragma once

namespace sf {

namespace Mouse {

// SFML's mouse buttons, numbered as SFML numbers them.
enum Button { Left, Right, Middle, XButton1, XButton2, ButtonCount };

} // namespace Mouse

} // namespace sf
