#pragma once

#include <SFML/Graphics/Transform.hpp>
#include <SFML/System/Angle.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {

// A position, a rotation (kept in [0, 360) degrees), a scale and an
// origin, and the transform they make, worked out as SFML 3.0.2 does it so
// that the same inputs give the same floats.
class Transformable {
public:
    Transformable() = default;
    virtual ~Transformable() = default;

    void setPosition(Vector2f position);
    void setRotation(Angle angle);
    void setScale(Vector2f factors);
    void setOrigin(Vector2f origin);

    [[nodiscard]] Vector2f getPosition() const { return m_position; }
    [[nodiscard]] Angle getRotation() const { return m_rotation; }
    [[nodiscard]] Vector2f getScale() const { return m_scale; }
    [[nodiscard]] Vector2f getOrigin() const { return m_origin; }

    // Worked out again only after a change.
    [[nodiscard]] const Transform& getTransform() const;

private:
    Vector2f m_origin;
    Vector2f m_position;
    Angle m_rotation;
    Vector2f m_scale{1, 1};
    mutable Transform m_transform;
    mutable bool m_transformNeedUpdate{true};
};

} // namespace sf
