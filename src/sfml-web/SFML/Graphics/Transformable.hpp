#pragma once

#include <SFML/Graphics/Transform.hpp>

namespace sf {

// A position, a rotation (degrees, kept in [0, 360)), a scale and an
// origin, and the transform they make, worked out as SFML 2.5.1 does it so
// that the same inputs give the same floats.
class Transformable {
public:
    virtual ~Transformable() = default;

    void setPosition(float x, float y);
    void setPosition(const Vector2f& position);
    void setRotation(float angle);
    void setScale(float factorX, float factorY);
    void setScale(const Vector2f& factors);
    void setOrigin(float x, float y);
    void setOrigin(const Vector2f& origin);

    const Vector2f& getPosition() const { return m_position; }
    float getRotation() const { return m_rotation; }
    const Vector2f& getScale() const { return m_scale; }
    const Vector2f& getOrigin() const { return m_origin; }

    // Worked out again only after a change.
    const Transform& getTransform() const;

private:
    Vector2f m_origin;
    Vector2f m_position;
    float m_rotation = 0.f;
    Vector2f m_scale{1.f, 1.f};
    mutable Transform m_transform;
    mutable bool m_transformNeedUpdate = true;
};

} // namespace sf
