/*
 * Gives the shared default draw states their one definition.
 */
#include "ddd/RenderStates3D.hpp"

namespace DDD {

const RenderStates3D RenderStates3D::Default;

} // namespace DDD
