/*
 * Keeps a projection matrix beside the viewport its picture fills. A change of window size or
 * target ratio recomputes the viewport through letterbox(), while the matrix changes only when it
 * is set, so the two can be updated separately.
 */
#include "ddd/Projection3D.hpp"

#include <cstdint>

namespace DDD {

void Projection3D::setPerspective(sf::Vector2u windowSize, float fieldOfView, float aspect, float targetRatio,
                                  float nearPlane, float farPlane)
{
    m_windowSize = windowSize;
    m_targetRatio = targetRatio;
    m_matrix = Transform3D::perspective(fieldOfView, aspect, nearPlane, farPlane);
    updateViewport();
}

void Projection3D::setRatio(float targetRatio)
{
    m_targetRatio = targetRatio;
    updateViewport();
}

void Projection3D::setWindowSize(sf::Vector2u size)
{
    m_windowSize = size;
    updateViewport();
}

void Projection3D::setMatrix(const Transform3D& matrix)
{
    m_matrix = matrix;
}

void Projection3D::updateViewport()
{
    // Only a size with both sides zero is skipped; letterbox() handles a single zero side.
    if (m_windowSize.x == 0 && m_windowSize.y == 0)
        return;
    m_viewport = letterbox(m_windowSize, m_targetRatio);
}

Viewport letterbox(sf::Vector2u windowSize, float ratio)
{
    const std::uint32_t width = windowSize.x;
    const std::uint32_t height = windowSize.y;
    if (ratio == 0.f)
        return {0, 0, static_cast<int>(width), static_cast<int>(height)};
    // Every rounding step below is part of where the picture lands: 1366 x
    // 768 gives a width of 1365, not 1366.
    const float windowRatio = static_cast<float>(width) / static_cast<float>(height);
    // The picture is wider than the window, so bars go above and below. A 1024 x 1024 window at
    // ratio 2 needs 512 rows: bar = (1024 - 512) / 2 = 256, giving y 256 and height 512.
    if (ratio > windowRatio) {
        const std::uint32_t bar =
            (height - static_cast<std::uint32_t>(static_cast<int>(static_cast<float>(width) / ratio))) >> 1;
        const int y = static_cast<int>(static_cast<float>(height) *
                                       (static_cast<float>(bar) * (1.f / static_cast<float>(height))));
        const int barHeight = static_cast<int>(static_cast<float>(height) * (windowRatio / ratio));
        return {0, y, static_cast<int>(width), barHeight};
    }
    // The window is wider, so bars go left and right: 1024 x 512 at ratio 1 gives x 256 and width
    // 512. With height 0 the window ratio is infinite, which makes the width 0.
    if (windowRatio > ratio) {
        const std::uint32_t bar =
            (width - static_cast<std::uint32_t>(static_cast<int>(static_cast<float>(height) / (1.f / ratio)))) >> 1;
        const float fraction = static_cast<float>(static_cast<double>(bar) * (1.0 / static_cast<double>(width)));
        const int x = static_cast<int>(static_cast<float>(width) * fraction);
        const int barWidth = static_cast<int>(static_cast<float>(width) * (ratio / windowRatio));
        return {x, 0, barWidth, static_cast<int>(height)};
    }
    return {0, 0, static_cast<int>(width), static_cast<int>(height)};
}

} // namespace DDD
