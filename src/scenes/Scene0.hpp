#pragma once

#include "ddd/Drawable3D.hpp"
#include "ddd/Projection3D.hpp"
#include "ddd/RenderTarget3D.hpp"
#include "ddd/Vertex3D.hpp"
#include "ddd/VertexBuffer3D.hpp"
#include "ddd/View3D.hpp"
#include "facts/ShowTimes.hpp"

#include <memory>

// The opening: the square picture of Res/scene0.squ on the flat canvas,
// ShowTimes::squaresPerBeat more squares on each of the music's
// ShowTimes::beats. A picture with fewer squares shows all it has and
// nothing beyond. The squares are drawn front to back with the depth test
// (scenes/SquReader.hpp), so each sample is coloured once.
class Scene0 : public DDD::Drawable3D {
public:
    // Reads the picture; `target` gives only its current size. Nothing,
    // with the reason on sf::err(), when Res/scene0.squ cannot be opened; a
    // damaged one shows the squares read whole.
    static std::unique_ptr<Scene0> create(const DDD::RenderTarget3D& target);

    // Reveals the squares of every beat that music time `seconds` has passed.
    void reveal(float seconds);
    // Keeps the canvas 16:9 in a window of the new size.
    void setWindowSize(sf::Vector2u size);

    void draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states) override;

    // Squares the beats passed so far reveal, up to ShowTimes::openingSquares.
    int getRevealedSquares() const { return revealedSquares; }

private:
    explicit Scene0(const DDD::RenderTarget3D& target);

    DDD::VertexBuffer3D<DDD::Vertex3D> vertices;
    DDD::View3D view;
    DDD::Projection3D projection;
    int revealedSquares = 0;
    int nextBeat = 0;
};
