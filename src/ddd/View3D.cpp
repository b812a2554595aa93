/*
 * Stores the camera's placement and rebuilds its matrix after each change.
 */
#include "ddd/View3D.hpp"

namespace DDD {

void View3D::set(sf::Vector3f position, sf::Vector3f rotation, sf::Vector3f offset)
{
    m_position = position;
    m_rotation = rotation;
    m_offset = offset;
    rebuild();
}

void View3D::setRotation(sf::Vector3f angles)
{
    m_rotation = angles;
    rebuild();
}

void View3D::setOffset(sf::Vector3f offset)
{
    m_offset = offset;
    rebuild();
}

void View3D::rebuild()
{
    m_matrix = Transform3D::Identity;
    // Without rotation or offset, a camera at z = 10 sees a point at z = 4 at z = -6.
    m_matrix.translate(m_offset).rotate(-m_rotation).translate(-m_position);
}

} // namespace DDD
