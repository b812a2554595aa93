#include <SFML/Graphics/Transformable.hpp>

#include <cmath>

namespace sf {

void Transformable::setPosition(float x, float y)
{
    m_position = Vector2f(x, y);
    m_transformNeedUpdate = true;
}

void Transformable::setPosition(const Vector2f& position)
{
    setPosition(position.x, position.y);
}

void Transformable::setRotation(float angle)
{
    // fmod of the angle widened to double, as SFML calls it.
    m_rotation = static_cast<float>(std::fmod(angle, 360));
    if (m_rotation < 0)
        m_rotation += 360.f;
    m_transformNeedUpdate = true;
}

void Transformable::setScale(float factorX, float factorY)
{
    m_scale = Vector2f(factorX, factorY);
    m_transformNeedUpdate = true;
}

void Transformable::setScale(const Vector2f& factors)
{
    setScale(factors.x, factors.y);
}

void Transformable::setOrigin(float x, float y)
{
    m_origin = Vector2f(x, y);
    m_transformNeedUpdate = true;
}

void Transformable::setOrigin(const Vector2f& origin)
{
    setOrigin(origin.x, origin.y);
}

const Transform& Transformable::getTransform() const
{
    if (m_transformNeedUpdate) {
        const float angle = -m_rotation * 3.141592654f / 180.f;
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        const float sxc = m_scale.x * cosine;
        const float syc = m_scale.y * cosine;
        const float sxs = m_scale.x * sine;
        const float sys = m_scale.y * sine;
        const float tx = -m_origin.x * sxc - m_origin.y * sys + m_position.x;
        const float ty = m_origin.x * sxs - m_origin.y * syc + m_position.y;
        m_transform = Transform(sxc, sys, tx, -sxs, syc, ty, 0.f, 0.f, 1.f);
        m_transformNeedUpdate = false;
    }
    return m_transform;
}

} // namespace sf
