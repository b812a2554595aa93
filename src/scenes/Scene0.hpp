#pragma once

#include "ddd/Drawable3D.hpp"
#include "ddd/KeptPicture3D.hpp"
#include "ddd/Projection3D.hpp"
#include "ddd/RenderTarget3D.hpp"
#include "ddd/Vertex3D.hpp"
#include "ddd/VertexBuffer3D.hpp"
#include "ddd/View3D.hpp"
#include "facts/ShowTimes.hpp"

#include <cstddef>
#include <memory>

// What a scene's draw did: drew its picture (the whole of it, or what is
// new in it), or only put on the target a picture kept from an earlier frame.
enum class SceneDraw { Anew, KeptShown };

// The opening: the square picture of Res/scene0.squ on the flat canvas,
// ShowTimes::squaresPerBeat more squares on each of the music's
// ShowTimes::beats. A picture with fewer squares shows all it has and
// nothing beyond. The squares are drawn front to back with the depth test
// (scenes/SquReader.hpp), so each sample is coloured once.
//
// The picture only grows, and stands still between beats, so the scene
// keeps what it has drawn (DDD::KeptPicture3D): a draw after a beat draws
// only the squares revealed since the last one, on top of what is kept, and
// a draw between beats only puts the kept picture on the target. The
// squares revealed later lie in front of all the earlier ones and every
// square is opaque, so each sample comes out as when all revealed squares
// are drawn at once on black. A target of another size or multisampling
// gets the picture drawn anew.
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

    // Draws the whole frame, the picture on Canvas::background: every pixel
    // of `target` is covered, whatever it held.
    void draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states) override;
    // Whether the last draw drew squares (or a picture anew) or only showed
    // the kept picture.
    SceneDraw getLastDraw() const { return lastDraw; }
    // Lets the kept picture go, once the show has moved on; a later draw
    // draws it anew.
    void forgetPicture();

    // Squares the beats passed so far reveal, up to ShowTimes::openingSquares.
    int getRevealedSquares() const { return revealedSquares; }

private:
    explicit Scene0(const DDD::RenderTarget3D& target);

    DDD::VertexBuffer3D<DDD::Vertex3D> vertices;
    DDD::View3D view;
    DDD::Projection3D projection;
    int revealedSquares = 0;
    int nextBeat = 0;
    DDD::KeptPicture3D picture;
    // The vertices the kept picture holds: the first of those shown, as the
    // reveal never goes back.
    std::size_t keptVertices = 0;
    SceneDraw lastDraw = SceneDraw::Anew;
};
