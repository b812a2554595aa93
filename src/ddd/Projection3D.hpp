#pragma once

#include "ddd/Transform3D.hpp"

#include <SFML/System/Vector2.hpp>

namespace DDD {

// A rectangle of window pixels with OpenGL's lower-left origin.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Viewport& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// A projection matrix and where the picture lands in the window: the
// viewport keeps targetRatio (width / height) with bars on the long side,
// or fills the window when the ratio is 0.
class Projection3D {
public:
    Projection3D() = default;

    // Stores all six values, rebuilds the perspective matrix and the viewport.
    void setPerspective(sf::Vector2u windowSize, float fieldOfView, float aspect, float targetRatio, float nearPlane,
                        float farPlane);
    void setRatio(float targetRatio);
    // A size of (0, 0) keeps the previous viewport.
    void setWindowSize(sf::Vector2u size);
    // Replaces the matrix only; the viewport stays as it is.
    void setMatrix(const Transform3D& matrix);

    const Transform3D& getMatrix() const { return m_matrix; }
    Viewport getViewport() const { return m_viewport; }
    sf::Vector2u getWindowSize() const { return m_windowSize; }
    float getFieldOfView() const { return m_fieldOfView; }
    float getAspect() const { return m_aspect; }
    float getRatio() const { return m_targetRatio; }

private:
    void updateViewport();

    Transform3D m_matrix;
    float m_fieldOfView = 90.f;
    float m_aspect = 0.f;
    float m_targetRatio = 0.f;
    float m_nearPlane = 0.1f;
    float m_farPlane = 1000.f;
    Viewport m_viewport;
    sf::Vector2u m_windowSize;
};

} // namespace DDD
