/*
 * Turns position, rotation, scale and origin into one matrix, lazily: setters only mark it out of
 * date, and getTransform() rebuilds it.
 */
#include <SFML/Graphics/Transformable.hpp>

#include <cmath>

namespace sf {

void Transformable::setPosition(Vector2f position)
{
    m_position = position;
    m_transformNeedUpdate = true;
}

void Transformable::setRotation(Angle angle)
{
    m_rotation = angle.wrapUnsigned();
    m_transformNeedUpdate = true;
}

void Transformable::setScale(Vector2f factors)
{
    m_scale = factors;
    m_transformNeedUpdate = true;
}

void Transformable::setOrigin(Vector2f origin)
{
    m_origin = origin;
    m_transformNeedUpdate = true;
}

const Transform& Transformable::getTransform() const
{
    if (m_transformNeedUpdate) {
        // Negated so that, with y pointing down, positive angles turn clockwise: 90 degrees sends
        // (1, 0) to (0, 1).
        const float angle = -m_rotation.asRadians();
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        const float sxc = m_scale.x * cosine;
        const float syc = m_scale.y * cosine;
        const float sxs = m_scale.x * sine;
        const float sys = m_scale.y * sine;
        // Chosen so that the origin lands on the position: unrotated and unscaled, origin 10 and
        // position 50 give tx = 40.
        const float tx = -m_origin.x * sxc - m_origin.y * sys + m_position.x;
        const float ty = m_origin.x * sxs - m_origin.y * syc + m_position.y;
        m_transform = Transform(sxc, sys, tx, -sxs, syc, ty, 0.f, 0.f, 1.f);
        m_transformNeedUpdate = false;
    }
    return m_transform;
}

} // namespace sf
