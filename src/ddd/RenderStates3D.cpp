#include "ddd/RenderStates3D.hpp"

namespace DDD {

// sf::BlendAlpha spelt out: it is a global of SFML's, initialised at run
// time, and globals of two files have no order of initialisation between
// them, so with SFML linked statically a copy of it here could be a copy of
// its zeros. SFML defines its own RenderStates::Default the same way.
const RenderStates3D
    RenderStates3D::Default(sf::BlendMode(sf::BlendMode::Factor::SrcAlpha, sf::BlendMode::Factor::OneMinusSrcAlpha,
                                          sf::BlendMode::Equation::Add, sf::BlendMode::Factor::One,
                                          sf::BlendMode::Factor::OneMinusSrcAlpha, sf::BlendMode::Equation::Add),
                            Transform3D(), nullptr, nullptr);

} // namespace DDD
