/*
 * Keeps an object's placement and derives its matrix on demand: setters only mark the matrix
 * stale, and the next read rebuilds it.
 */
#include "ddd/Transformable3D.hpp"

#include <cmath>

namespace DDD {

void Transformable3D::setOrigin(sf::Vector3f origin)
{
    m_origin = origin;
    m_dirty = true;
}

void Transformable3D::setPosition(sf::Vector3f position)
{
    m_position = position;
    m_dirty = true;
}

void Transformable3D::setRotation(sf::Vector3f angles)
{
    // 750 is kept as 30 and -450 as -90.
    const auto wrap = [](float angle) { return static_cast<float>(std::fmod(static_cast<double>(angle), 360.0)); };
    m_rotation = {wrap(angles.x), wrap(angles.y), wrap(angles.z)};
    m_dirty = true;
}

const Transform3D& Transformable3D::getTransform() const
{
    if (m_dirty) {
        m_transform = Transform3D::Identity;
        // The rightmost step reaches the vertex first, so the origin becomes the pivot for scaling
        // and turning.
        m_transform.translate(m_position).rotate(m_rotation).scale(m_scale).translate(-m_origin);
        m_dirty = false;
    }
    return m_transform;
}

} // namespace DDD
