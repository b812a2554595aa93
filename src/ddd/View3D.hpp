#pragma once

#include "ddd/Transform3D.hpp"

namespace DDD {

// A camera: a world point p is seen at offset + R'(p - position), where R'
// turns by the negated angles in x, y, z order. The matrix is rebuilt at
// every change, since cameras change only a few times per frame.
class View3D {
public:
    View3D() = default;

    void set(sf::Vector3f position, sf::Vector3f rotation, sf::Vector3f offset);
    // Degrees; not reduced, so a steadily growing angle keeps growing.
    void setRotation(sf::Vector3f angles);
    void setOffset(sf::Vector3f offset);

    sf::Vector3f getPosition() const { return m_position; }
    sf::Vector3f getRotation() const { return m_rotation; }
    sf::Vector3f getOffset() const { return m_offset; }
    const Transform3D& getMatrix() const { return m_matrix; }

private:
    void rebuild();

    sf::Vector3f m_position;
    sf::Vector3f m_rotation;
    sf::Vector3f m_offset;
    Transform3D m_matrix;
};

} // namespace DDD
