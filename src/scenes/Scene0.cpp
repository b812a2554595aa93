#include "scenes/Scene0.hpp"

#include "ddd/FileInput.hpp"
#include "scenes/Canvas.hpp"
#include "scenes/ResFolder.hpp"
#include "scenes/SquReader.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/System/FileInputStream.hpp>

#include <algorithm>
#include <cstddef>
#include <ostream>

namespace {

constexpr const char* pictureName = "scene0.squ";
constexpr std::size_t verticesPerSquare = 6;

} // namespace

Scene0::Scene0(const DDD::RenderTarget3D& target)
{
    view.set({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
    projection = Canvas::projection(target.getSize());
}

std::unique_ptr<Scene0> Scene0::create(const DDD::RenderTarget3D& target)
{
    const std::filesystem::path path = ResFolder::file(pictureName);
    sf::FileInputStream stream;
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
    // The picture is held last square first, so the squares revealed so far
    // are its tail, and the GPU holds just them. A picture with fewer
    // squares than the beats reveal shows all it has.
    const std::size_t held = vertices.vertices.size();
    const std::size_t shown = std::min(static_cast<std::size_t>(revealedSquares) * verticesPerSquare, held);
    if (vertices.getUploadedCount() != shown)
        vertices.upload(vertices.vertices.data() + (held - shown), shown);
    bool anew = false;
    DDD::RenderTarget3D& canvas = picture.open(target, Canvas::background, anew);
    if (anew)
        keptVertices = 0;
    lastDraw = anew || keptVertices != shown ? SceneDraw::Anew : SceneDraw::KeptShown;
    if (lastDraw == SceneDraw::Anew) {
        // The squares the kept picture lacks lie in front of all it holds,
        // and first among those uploaded: they need none of its depth.
        canvas.clearDepth();
        canvas.setDepthTest(true);
        canvas.setView(view);
        canvas.setProjection(projection);
        canvas.draw(&vertices, nullptr, static_cast<int>(shown - keptVertices), sf::PrimitiveType::Triangles,
                    DDD::RenderStates3D());
        keptVertices = shown;
        picture.keep();
    }
    picture.show();
}

void Scene0::forgetPicture()
{
    picture.forget();
}
