#include "scenes/Scene0.hpp"

#include "ddd/FileInput.hpp"
#include "scenes/Canvas.hpp"
#include "scenes/ResFolder.hpp"
#include "scenes/SquReader.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <ostream>

namespace {

constexpr const char* pictureName = "scene0.squ";
constexpr int verticesPerSquare = 6;

} // namespace

Scene0::Scene0(const DDD::RenderTarget3D& target)
{
    view.set({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
    projection = Canvas::projection(target.getSize());
}

std::unique_ptr<Scene0> Scene0::create(const DDD::RenderTarget3D& target)
{
    const std::filesystem::path path = ResFolder::file(pictureName);
    DDD::FileInput stream;
    if (!stream.open(path)) {
        sf::err() << "Cannot open " << DDD::pathText(path) << ": the show cannot start without this square picture."
                  << std::endl;
        return nullptr;
    }
    std::unique_ptr<Scene0> scene(new Scene0(target));
    loadSquVertices(scene->vertices, stream, DDD::pathText(path));
    return scene;
}

void Scene0::reveal(float seconds)
{
    // A beat passes only once the music is strictly beyond it; a late first
    // frame catches up on every beat it missed.
    while (nextBeat < static_cast<int>(ShowTimes::beats.size()) && seconds > ShowTimes::beats[nextBeat]) {
        ++nextBeat;
        revealedSquares += ShowTimes::squaresPerBeat;
    }
}

void Scene0::setWindowSize(sf::Vector2u size)
{
    projection.setWindowSize(size);
}

void Scene0::draw(DDD::RenderTarget3D& target, DDD::RenderStates3D)
{
    target.setDepthTest(false);
    target.setView(view);
    target.setProjection(projection);
    // A picture with fewer squares than the beats reveal shows all it has.
    const int held = static_cast<int>(vertices.getUploadedCount() / verticesPerSquare);
    const int count = std::min(revealedSquares, held) * verticesPerSquare;
    target.draw(&vertices, nullptr, count, sf::PrimitiveType::Triangles, DDD::RenderStates3D());
}
