/*
 * Joins the canvas's orthographic matrix, its fixed ratio and the current window size in one
 * projection.
 */
#include "scenes/Canvas.hpp"

DDD::Projection3D Canvas::projection(sf::Vector2u windowSize)
{
    DDD::Projection3D projection;
    projection.setMatrix(DDD::Transform3D::orthographic(0.f, Canvas::width, 0.f, Canvas::height, 1.f, -1.f));
    projection.setRatio(Canvas::ratio);
    projection.setWindowSize(windowSize);
    return projection;
}
