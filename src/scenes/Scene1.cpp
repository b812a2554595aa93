#include "scenes/Scene1.hpp"

#include "facts/Pi.hpp"
#include "scenes/Random.hpp"
#include "scenes/ResFolder.hpp"
#include "scenes/TileShader.hpp"

#include <SFML/Graphics/BlendMode.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float tileEdge = 0.5f;
constexpr float outerStartHeight = -15.f;
constexpr float rippleStart = 6.f;
constexpr float riseStart = 15.f;
constexpr float riseEnd = 20.f;
// π cut to six decimals (3.141592), as the bowl's fall is timed: the float
// nearest π would give slightly different heights.
constexpr float fallPi = static_cast<float>(static_cast<long long>(Pi::value * 1e6) / 1e6);
constexpr float eyeDistance = 5.f;
constexpr float turnRate = 10.f; // degrees per second about the vertical axis
constexpr float spinRate = 20.f; // degrees per second about each cube axis
constexpr unsigned facesPerCube = 6;

// Checkerboard colours by the parity of the block (i + j) and of the tile
// inside it (k + m): [block odd][tile odd].
const sf::Color fieldColors[2][2] = {
    {sf::Color(214, 127, 255), sf::Color(178, 0, 255)},
    {sf::Color(201, 127, 255), sf::Color(152, 0, 255)},
};

// Four corners per face, counter-clockwise seen from outside.
const sf::Vector3f cubeCorners[facesPerCube][4] = {
    {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
    {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}, {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},
    {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}},     {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
};
const sf::Vector2f faceTexCoords[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The bowl's shape: 0.03 x d^1.5 for the tile's distance d (in tiles) from
// the field's middle, so the blocks climb toward the rim.
float bowlHeight(unsigned x, unsigned y)
{
    const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(Scene1::fieldSize / 2);
    const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(Scene1::fieldSize / 2);
    return 0.03f * std::pow(std::sqrt(dx * dx + dy * dy), 1.5f);
}

// Subtracted from every outer tile: 5 at t = 15, falling to -5 by t = 17,
// which lifts the blocks by 10 over those two seconds.
float fallTerm(float t)
{
    return 5.f * std::cos(std::clamp(t - riseStart, 0.f, 2.f) * fallPi * 0.5f);
}

// Outer tile height from its bowl height, its rate and the frame's fall
// term. With t held within [15, 20] the rise adds 5 over five seconds and
// the fall term 10 over the first two, so the blocks climb from 18 below
// the bowl's shape to 3 below it; the sine makes them ripple.
float outerHeightFrom(float bowl, float t, float rate, float fall)
{
    return bowl - 25.f + std::clamp(t, riseStart, riseEnd) + std::sin((t - riseStart) * rate) - fall - 3.f;
}

bool inCentreBlock(unsigned x, unsigned y)
{
    return x >= Scene1::blockSize && x < 2 * Scene1::blockSize && y >= Scene1::blockSize && y < 2 * Scene1::blockSize;
}

} // namespace

Scene1::Scene1()
{
    clock.reset();
    cubeTexture.loadFromFile(ResFolder::file("texalt.png"), GL_RGBA);
    cubeTexture.setRepeated(true);
    TileShader::load(shader);

    map.setSize({fieldSize, fieldSize});
    map.setAttributeLocations({0, 1});
    map.setTileSize({tileEdge, tileEdge});
    rates.assign(fieldSize, std::vector<float>(fieldSize, 0.f));
    // The generator runs block by block, so the order of these loops fixes
    // which tile gets which rate.
    for (unsigned i = 0; i < 3; ++i) {
        for (unsigned j = 0; j < 3; ++j) {
            for (unsigned k = 0; k < blockSize; ++k) {
                for (unsigned m = 0; m < blockSize; ++m) {
                    const unsigned x = blockSize * i + k;
                    const unsigned y = blockSize * j + m;
                    rates[x][y] = nextRandom() * 0.5f;
                    bowl[x][y] = bowlHeight(x, y);
                    map.setHeight(x, y, i == 1 && j == 1 ? 0.f : outerStartHeight);
                    map.setColor(x, y, fieldColors[(i + j) % 2][(k + m) % 2]);
                }
            }
        }
    }
    map.setPosition({0.f, 0.f, -2.f});
    map.setOrigin({fieldSize * tileEdge * 0.5f, fieldSize * tileEdge * 0.5f, 0.f});
    map.build();

    view.set({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, -eyeDistance});

    cubeIndices.resize(facesPerCube * 6);
    for (unsigned f = 0; f < facesPerCube; ++f) {
        const auto first = static_cast<std::uint16_t>(4 * f);
        const std::uint16_t face[6] = {
            first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
            first, static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 3)};
        for (unsigned i = 0; i < 6; ++i)
            cubeIndices[6 * f + i] = face[i];
    }
    cubeIndices.update();

    cube.vertices.resize(facesPerCube * 4);
    for (unsigned f = 0; f < facesPerCube; ++f)
        for (unsigned i = 0; i < 4; ++i)
            cube.vertices[4 * f + i] =
                DDD::Vertex3D(cubeCorners[f][i], DDD::Color3D(1.f, 1.f, 1.f, 1.f), faceTexCoords[i]);
    cube.setPosition({0.f, 0.f, 1.f});
    cube.update();
}

float Scene1::centreHeight(float t, float rate)
{
    return std::sin((t - rippleStart) * rate);
}

float Scene1::outerHeight(unsigned x, unsigned y, float t, float rate)
{
    return outerHeightFrom(bowlHeight(x, y), t, rate, fallTerm(t));
}

float Scene1::faceBrightness(sf::Vector3f p0, sf::Vector3f p1, sf::Vector3f p2)
{
    const sf::Vector3f e1 = p1 - p0;
    const sf::Vector3f e2 = p2 - p0;
    const float nz = e1.x * e2.y - e1.y * e2.x;
    // Light straight down, (0, 0, -1): for this cube |n| = 4, so b is
    // 0.5 + 0.5 x the z of the unit normal.
    const float d = -nz;
    return std::clamp(d * -0.125f + 0.5f, 0.1f, 1.f);
}

void Scene1::relightCube()
{
    const DDD::Transform3D& transform = cube.getTransform();
    for (unsigned f = 0; f < facesPerCube; ++f) {
        DDD::Vertex3D* face = cube.vertices.data() + 4 * f;
        const float b =
            faceBrightness(transform.transformPoint(face[0].position), transform.transformPoint(face[1].position),
                           transform.transformPoint(face[2].position));
        for (unsigned i = 0; i < 4; ++i)
            face[i].color = DDD::Color3D(b, b, b, 1.f);
    }
}

void Scene1::update()
{
    if (!clock.isRunning())
        clock.start();
    // One reading per frame, so every tile of a frame belongs to one instant.
    const float t = clock.getElapsedTime().asSeconds();

    view.setRotation({90.f, 0.f, turnRate * (t + 0.5f)});
    view.setOffset({0.f, 0.3f * std::sin(t), view.getOffset().z});

    const float spin = (t + 1.f) * spinRate;
    cube.setRotation({spin, spin, spin});
    relightCube();
    cube.update();

    if (t <= rippleStart)
        return;
    for (unsigned x = blockSize; x < 2 * blockSize; ++x)
        for (unsigned y = blockSize; y < 2 * blockSize; ++y)
            map.setHeight(x, y, centreHeight(t, rates[x - blockSize][y - blockSize]));
    if (t >= riseStart) {
        const float fall = fallTerm(t);
        for (unsigned x = 0; x < fieldSize; ++x)
            for (unsigned y = 0; y < fieldSize; ++y)
                if (!inCentreBlock(x, y))
                    map.setHeight(x, y, outerHeightFrom(bowl[x][y], t, rates[x][y], fall));
    }
    map.update();
}

void Scene1::draw(DDD::RenderTarget3D& target, DDD::RenderStates3D states)
{
    target.setView(view);
    target.setDepthTest(true);
    const DDD::RenderStates3D cubeStates(sf::BlendNone, cube.getTransform(), &cubeTexture, nullptr);
    target.draw(&cube, &cubeIndices, static_cast<int>(cubeIndices.size()), sf::PrimitiveType::Triangles, cubeStates);
    states.shader = &shader;
    target.draw(map, states);
}
