#pragma once

#include "ddd/Transform3D.hpp"

namespace DDD {

// Origin, position and Euler rotation of one object; the matrix is rebuilt
// lazily, so many changes in a frame cost one rebuild at the next read.
// A vertex v ends up at position + R(scale x (v - origin)).
class Transformable3D {
public:
    virtual ~Transformable3D() = default;

    void setOrigin(sf::Vector3f origin);
    void setPosition(sf::Vector3f position);
    // Each angle (degrees) is kept as fmod(angle, 360): the sign stays.
    void setRotation(sf::Vector3f angles);

    sf::Vector3f getOrigin() const { return m_origin; }
    sf::Vector3f getPosition() const { return m_position; }
    sf::Vector3f getRotation() const { return m_rotation; }

    const Transform3D& getTransform() const;

private:
    sf::Vector3f m_origin;
    sf::Vector3f m_position;
    sf::Vector3f m_rotation;
    sf::Vector3f m_scale{1.f, 1.f, 1.f};
    mutable Transform3D m_transform;
    mutable bool m_dirty = true;
};

} // namespace DDD
