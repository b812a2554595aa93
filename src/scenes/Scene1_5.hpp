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

#include <memory>
#include <vector>

// The one-second morph of the squares of Res/scene1.squ into those of
// Res/scene2.squ, square k into square k, on a logistic curve timed by the
// scene's own clock from its first update. Squares of the first picture
// without a partner in a shorter second one stay where they are; squares of
// the second beyond the first's count never show. The squares are drawn
// front to back with the depth test (scenes/SquReader.hpp), so each sample
// is coloured once.
class Scene1_5 : public DDD::Drawable3D {
public:
    // Reads both pictures; `target` gives only its current size. Nothing,
    // with the reason on sf::err(), when either file cannot be opened; a
    // damaged one gives the squares read whole.
    static std::unique_ptr<Scene1_5> create(const DDD::RenderTarget3D& target);

    // Moves every square along the curve by the time since the first update.
    void update();
    // Keeps the canvas 16:9 in a window of the new size.
    void setWindowSize(sf::Vector2u size);
    void draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states) override;

    // How far the last update took the squares: 0 is the first picture, 1 the
    // second.
    float getMorphFactor() const { return morphFactor; }
    // Six vertices per square of the first picture, as last computed, held
    // last square first (scenes/SquReader.hpp).
    const std::vector<DDD::Vertex3D>& getVertices() const { return vertices.vertices; }

private:
    explicit Scene1_5(const DDD::RenderTarget3D& target);

    DDD::VertexBuffer3D<DDD::Vertex3D> vertices;
    std::vector<sf::Transformable> fromSquares;
    std::vector<DDD::Color3D> fromColors;
    std::vector<sf::Transformable> toSquares;
    std::vector<DDD::Color3D> toColors;
    DDD::View3D view;
    DDD::Projection3D projection;
    DDD::Clock clock;
    float morphFactor = 0.f;
};
