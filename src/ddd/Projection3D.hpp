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

// Where a picture of shape `ratio` (width / height) lands in a window of
// `windowSize`: as large as it fits, centred, with bars on the long side; the
// whole window when `ratio` is 0. A window of no height gives a viewport of
// no width at the window's middle.
Viewport letterbox(sf::Vector2u windowSize, float ratio);

// A projection matrix and where the picture lands in the window: the
// viewport keeps targetRatio (width / height) with bars on the long side,
// or fills the window when the ratio is 0.
class Projection3D {
public:
    Projection3D() = default;

    // Rebuilds the perspective matrix and, for the window size and target
    // ratio, the viewport.
    void setPerspective(sf::Vector2u windowSize, float fieldOfView, float aspect, float targetRatio, float nearPlane,
                        float farPlane);
    void setRatio(float targetRatio);
    // The viewport becomes letterbox(size, target ratio); a size of (0, 0)
    // (a minimised window) keeps the previous one.
    void setWindowSize(sf::Vector2u size);
    // Replaces the matrix only; the viewport stays as it is.
    void setMatrix(const Transform3D& matrix);

    const Transform3D& getMatrix() const { return m_matrix; }
    Viewport getViewport() const { return m_viewport; }

private:
    void updateViewport();

    Transform3D m_matrix;
    float m_targetRatio = 0.f;
    Viewport m_viewport;
    sf::Vector2u m_windowSize;
};

} // namespace DDD
