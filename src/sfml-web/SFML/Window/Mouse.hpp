#pragma once

namespace sf {

namespace Mouse {

// SFML 3's mouse buttons, in its order.
enum class Button { Left, Right, Middle, Extra1, Extra2 };

static constexpr unsigned int ButtonCount{5};

} // namespace Mouse

} // namespace sf
