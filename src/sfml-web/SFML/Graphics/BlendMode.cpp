/*
 * Defines the shared blend constants, each spelled out by factors.
 */
#include <SFML/Graphics/BlendMode.hpp>

namespace sf {

const BlendMode BlendAlpha(BlendMode::Factor::SrcAlpha, BlendMode::Factor::OneMinusSrcAlpha, BlendMode::Equation::Add,
                           BlendMode::Factor::One, BlendMode::Factor::OneMinusSrcAlpha, BlendMode::Equation::Add);
// Source times one plus destination times zero: the source replaces what lies beneath, alpha
// included.
const BlendMode BlendNone(BlendMode::Factor::One, BlendMode::Factor::Zero, BlendMode::Equation::Add);

} // namespace sf
