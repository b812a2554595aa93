#pragma once

#include "ddd/Clock.hpp"
#include "ddd/Drawable3D.hpp"
#include "ddd/RenderTarget3D.hpp"
#include "ddd/Shader3D.hpp"
#include "ddd/View3D.hpp"
#include "scenes/TileMap3D.hpp"

#include <SFML/Graphics/Image.hpp>

#include <string>

// The closing text: one line set in the bitmap font of Res/Numbers.png,
// mirrored, shown as a relief three times the glyph pixels' lightness high.
// The eye circles it slowly; six seconds in, every tile starts to rise and
// fall on a sine wave of its own phase whose amplitude grows with time.
class Scene3 : public DDD::Drawable3D {
public:
    // Reads the font, sets the line and builds the relief; needs a current
    // GL context. Without a readable font the scene shows nothing.
    Scene3();

    // One frame; the scene clock starts on the first call.
    void update();
    void draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states) override;

    static constexpr const char* textLine = "MADE FOR QUELVARINE GALA 2031";
    static constexpr unsigned textWidth = 300;
    static constexpr unsigned textHeight = 35;

    // `text` becomes textWidth x textHeight transparent pixels with `line` set
    // in `font` from the top-left corner, then mirrored left to right.
    static void setText(sf::Image& text, const sf::Image& font, const std::string& line);
    // Height of tile (x, y) at scene time t (> 6) for its pixel's lightness.
    static float waveHeight(unsigned x, unsigned y, float t, float lightness);

    const sf::Image& getText() const { return text; }
    const TileMap3D& getMap() const { return map; }
    const DDD::View3D& getView() const { return view; }

private:
    sf::Image font;
    sf::Image text;
    TileMap3D map;
    DDD::View3D view;
    DDD::Clock clock;
    DDD::Shader3D shader;
};
