#pragma once

#include "ddd/Clock.hpp"
#include "ddd/Color3D.hpp"
#include "ddd/Drawable3D.hpp"
#include "ddd/Projection3D.hpp"
#include "ddd/RenderTarget3D.hpp"
#include "ddd/Vertex3D.hpp"
#include "ddd/VertexBuffer3D.hpp"
#include "ddd/View3D.hpp"

#include <SFML/Graphics/Transformable.hpp>

#include <vector>

// The one-second morph of the squares of Res/scene1.squ into those of
// Res/scene2.squ, square k into square k, on a logistic curve.
class Scene1_5 : public DDD::Drawable3D {
public:
    // Reads both pictures; `target` gives only its current size.
    explicit Scene1_5(const DDD::RenderTarget3D& target);

    // False when a picture file could not be opened (already reported).
    bool isLoaded() const { return m_loaded; }

    void update();
    void setWindowSize(sf::Vector2u size);
    void draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states) override;

private:
    DDD::VertexBuffer3D<DDD::Vertex3D> vertices;
    std::vector<sf::Transformable> fromSquares;
    std::vector<DDD::Color3D> fromColors;
    std::vector<sf::Transformable> toSquares;
    std::vector<DDD::Color3D> toColors;
    DDD::View3D view;
    DDD::Projection3D projection;
    DDD::Clock clock;
    bool m_loaded = false;
};
