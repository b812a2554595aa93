#pragma once

#include "ddd/Clock.hpp"
#include "ddd/Drawable3D.hpp"
#include "ddd/IndexBuffer3D.hpp"
#include "ddd/RenderTarget3D.hpp"
#include "ddd/Shader3D.hpp"
#include "ddd/Texture3D.hpp"
#include "ddd/TransformableArray.hpp"
#include "ddd/View3D.hpp"
#include "scenes/TileMap3D.hpp"

#include <array>
#include <vector>

// The tile field: 60 x 60 tiles in 3 x 3 purple checkerboard blocks, the
// centre block 15 units above the others, under a spinning textured cube lit
// from straight above. The eye circles the vertical axis. Scene time t
// starts at the first update: for 6 < t the centre block ripples, each tile
// on a sine of its own random rate; from t = 15 the outer blocks rise over
// five seconds into a rippling bowl.
class Scene1 : public DDD::Drawable3D {
public:
    // Builds the field and the cube and reads Res/texalt.png; needs a
    // current GL context. The scene clock stands at zero until update().
    Scene1();

    // One frame: moves the eye and the cube, relights the cube's faces and,
    // after t = 6, the field.
    void update();
    void draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states) override;

    static constexpr unsigned fieldSize = 60;
    static constexpr unsigned blockSize = fieldSize / 3;

    // Height of a centre tile at scene time t (> 6) for its rate.
    static float centreHeight(float t, float rate);
    // Height of outer tile (x, y) at scene time t (>= 15) for its rate: a bowl
    // that climbs toward the rim, risen over t = 15 to 20, plus the ripple.
    static float outerHeight(unsigned x, unsigned y, float t, float rate);
    // Brightness of a face whose first three corners the cube's transform
    // takes to p0, p1, p2: 1 facing straight up, 0.5 upright, 0.1 (the
    // floor) facing down.
    static float faceBrightness(sf::Vector3f p0, sf::Vector3f p1, sf::Vector3f p2);

    const TileMap3D& getMap() const { return map; }
    float getRate(unsigned x, unsigned y) const { return rates[x][y]; }
    const TransformableArray& getCube() const { return cube; }
    const DDD::View3D& getView() const { return view; }

private:
    void relightCube();

    DDD::Texture3D cubeTexture;
    TransformableArray cube;
    TileMap3D map;
    // One rate in [0, 0.5] per tile, [x][y].
    std::vector<std::vector<float>> rates;
    // The bowl's shape per tile, worked out once: the rising blocks need
    // only a sine each per frame.
    std::array<std::array<float, fieldSize>, fieldSize> bowl{};
    DDD::IndexBuffer3D cubeIndices;
    DDD::View3D view;
    DDD::Clock clock;
    DDD::Shader3D shader;
};
