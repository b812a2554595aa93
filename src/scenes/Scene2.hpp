#pragma once

#include "ddd/Clock.hpp"
#include "ddd/Drawable3D.hpp"
#include "ddd/RenderTarget3D.hpp"
#include "ddd/Shader3D.hpp"
#include "ddd/View3D.hpp"
#include "facts/ShowTimes.hpp"
#include "scenes/TileMap3D.hpp"

#include <SFML/Graphics/Image.hpp>

// The logo relief: Res/logo.png as one tile per pixel, ten times the pixel's
// lightness high. The eye turns about the relief's height axis at a fixed
// 50-degree tilt, bobs, drifts away faster and faster after ten seconds,
// and near the end snaps back in four steps placed on the music.
class Scene2 : public DDD::Drawable3D {
public:
    // Reads the logo and builds the relief once; needs a current GL context.
    // A logo that cannot be read, or one larger than the relief can hold
    // (reported on sf::err()), leaves the scene empty.
    Scene2();

    // One frame at music offset `musicOffset` seconds; the eye's path
    // follows the scene clock, started here on the first call.
    void update(float musicOffset);
    void draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states) override;

    // Steps taken (0 to ShowTimes::zoomSteps) at music offset `musicOffset`:
    // unchanged (`current`) up to zoomStart, then one step at once and one
    // more every ShowTimes::zoomStepSeconds.
    static int zoomStepAt(float musicOffset, float zoomStart, int current);
    // How far the eye has drifted back at scene time t: 0 up to 10 s, then
    // 0.01 (t - 10)^4, held from 30 s.
    static float driftDistance(float t);

    int getZoomStep() const { return zoomStep; }
    const TileMap3D& getMap() const { return map; }
    const DDD::View3D& getView() const { return view; }

private:
    sf::Image logo;
    TileMap3D map;
    DDD::View3D view;
    DDD::Clock clock;
    DDD::Shader3D shader;
    float zoomStart = ShowTimes::zoomStart;
    int zoomStep = 0;
};
