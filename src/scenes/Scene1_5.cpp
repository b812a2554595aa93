#include "scenes/Scene1_5.hpp"

#include "ddd/FileInput.hpp"
#include "facts/ShowTimes.hpp"
#include "scenes/Canvas.hpp"
#include "scenes/ResFolder.hpp"
#include "scenes/SquReader.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/System/FileInputStream.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

constexpr const char* fromName = "scene1.squ";
constexpr const char* toName = "scene2.squ";
constexpr std::size_t verticesPerSquare = 6;

// Reads one picture into the two lists; false (reported) when the file
// cannot be opened.
bool readPicture(const char* name, std::vector<sf::Transformable>& squares, std::vector<DDD::Color3D>& colours)
{
    const std::string path = DDD::pathText(ResFolder::file(name));
    sf::FileInputStream stream;
    if (!stream.open(ResFolder::file(name))) {
        sf::err() << "Cannot open " << path << ": the show cannot start without this square picture." << std::endl;
        return false;
    }
    loadSquTransformables(stream, squares, colours, path);
    return true;
}

float lerp(float from, float to, float c)
{
    return from + (to - from) * c;
}

sf::Vector2f lerp(sf::Vector2f from, sf::Vector2f to, float c)
{
    return {lerp(from.x, to.x, c), lerp(from.y, to.y, c)};
}

sf::Angle lerp(sf::Angle from, sf::Angle to, float c)
{
    return from + (to - from) * c;
}

} // namespace

Scene1_5::Scene1_5(const DDD::RenderTarget3D& target)
{
    clock.reset();
    view.set({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
    projection = Canvas::projection(target.getSize());
}

std::unique_ptr<Scene1_5> Scene1_5::create(const DDD::RenderTarget3D& target)
{
    std::unique_ptr<Scene1_5> scene(new Scene1_5(target));
    // Both files are tried, so a missing pair is reported in one run.
    const bool fromRead = readPicture(fromName, scene->fromSquares, scene->fromColors);
    const bool toRead = readPicture(toName, scene->toSquares, scene->toColors);
    if (!fromRead || !toRead)
        return nullptr;

    std::vector<DDD::Vertex3D>& vertices = scene->vertices.vertices;
    vertices.resize(scene->fromSquares.size() * verticesPerSquare);
    const std::size_t count = scene->fromSquares.size();
    for (std::size_t k = 0; k < count; ++k)
        writeSquareVertices(vertices.data(), k, count, scene->fromSquares[k].getTransform(), scene->fromColors[k]);
    scene->vertices.update();
    return scene;
}

void Scene1_5::update()
{
    if (!clock.isRunning())
        clock.start();
    const float t = static_cast<float>(clock.getElapsedTime().asMicroseconds()) / 1000000.f;
    // A logistic curve over the morph's window: halfway at its middle, within
    // a quarter of a percent of either picture at its ends.
    morphFactor = 1.f / (1.f + std::exp(6.f - 12.f * (t / ShowTimes::morphSeconds)));
    const float c = morphFactor;

    // Squares without a partner in a shorter second picture stay where the
    // first picture put them.
    const std::size_t paired = std::min(fromSquares.size(), toSquares.size());
    for (std::size_t k = 0; k < paired; ++k) {
        const sf::Transformable& from = fromSquares[k];
        const sf::Transformable& to = toSquares[k];
        sf::Transformable square;
        square.setPosition(lerp(from.getPosition(), to.getPosition(), c));
        // Straight between the stored angles, never the shorter arc: 350
        // to 10 degrees turns back through 180.
        square.setRotation(lerp(from.getRotation(), to.getRotation(), c));
        square.setScale(lerp(from.getScale(), to.getScale(), c));
        const DDD::Color3D& a = fromColors[k];
        const DDD::Color3D& b = toColors[k];
        const DDD::Color3D colour(lerp(a.r, b.r, c), lerp(a.g, b.g, c), lerp(a.b, b.b, c), 1.f);
        writeSquareVertices(vertices.vertices.data(), k, fromSquares.size(), square.getTransform(), colour);
    }
    vertices.update();
}

void Scene1_5::setWindowSize(sf::Vector2u size)
{
    projection.setWindowSize(size);
}

void Scene1_5::draw(DDD::RenderTarget3D& target, DDD::RenderStates3D)
{
    target.setDepthTest(true);
    target.setView(view);
    target.setProjection(projection);
    target.draw(&vertices, nullptr, static_cast<int>(vertices.vertices.size()), sf::PrimitiveType::Triangles,
                DDD::RenderStates3D());
}
