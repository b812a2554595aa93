// The painted logo in the logo scene: the scene itself (Scene2, its view
// and clock driven through the whole scene) shows the relief of
// `paint logo`, and every frame is judged the way a viewer would see it at
// 1920 x 1080: is the whole logo in the picture, how much of the picture
// does it fill, and does one column's wall swallow the picture.
#include "common/Raster.hpp"
#include "painting/Painters.hpp"

#include "show/Show.hpp"
#include "ddd/Clock.hpp"
#include "ddd/Projection3D.hpp"
#include "facts/ShowTimes.hpp"
#include "scenes/Scene2.hpp"
#include "scenes/TileShader.hpp"
#include "support/DrawFrame.hpp"
#include "support/GlTest.hpp"
#include "support/ResDirectory.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The timeline's camera on a 1080p window.
const sf::Vector2u frameSize(1920, 1080);

// The scene runs from its start to the closing text's; the goals hold for
// the frames before the eye steps back on the music.
constexpr float sceneStart = ShowTimes::scene2;
constexpr float goalEnd = ShowTimes::zoomStart;
constexpr int framesPerSecond = 4;
// Both ends included.
constexpr int frameCount = static_cast<int>((ShowTimes::scene3 - ShowTimes::scene2) * framesPerSecond) + 1;

constexpr double wholeLogoFramesGoal = 0.75;
constexpr double minimumCoverage = 0.05;
constexpr double widestWallLimit = 0.5;

struct FrameFigures {
    float music = 0.f;
    double tilesInFrame = 0.0; // share of the opaque tiles wholly inside the frame
    double coverage = 0.0;     // share of the frame the relief covers
    double widestWall = 0.0;   // largest share of the frame the walls of one column cover
};

// The relief again, every tile in a colour of its own: its index plus one in
// red and green, blue 0 on its top and 1 on its walls. Hidden walls and
// transparent tiles keep their alpha 0, so the tile shader drops them as it
// does in the scene; with one sample per pixel a frame read back tells
// exactly which column every pixel shows.
class TileIdRelief {
public:
    explicit TileIdRelief(const TileMap3D& map) : transform(map.getTransform())
    {
        TileShader::load(shader);
        for (std::size_t b = 0; b < TileMap3D::bufferCount; ++b) {
            DDD::VertexBuffer3D<DDD::Vertex3D>& buffer = buffers[b];
            buffer.vertices = map.getBuffer(b).vertices;
            buffer.attributeLocations = {0, 1};
            for (std::size_t v = 0; v < buffer.vertices.size(); ++v) {
                DDD::Color3D& color = buffer.vertices[v].color;
                if (color.a < 0.5f)
                    continue;
                const std::size_t id = v / TileMap3D::verticesPerTile + 1;
                color = DDD::Color3D(static_cast<float>(id & 0xff) / 255.f,
                                     static_cast<float>((id >> 8) & 0xff) / 255.f, b == 0 ? 0.f : 1.f, 1.f);
            }
            buffer.update();
        }
    }

    void draw(DDD::RenderTarget3D& target)
    {
        DDD::RenderStates3D states;
        states.transform = transform;
        states.shader = &shader;
        for (const DDD::VertexBuffer3D<DDD::Vertex3D>& buffer : buffers)
            target.draw(&buffer, nullptr, static_cast<int>(buffer.vertices.size()), sf::PrimitiveType::Triangles,
                        states);
    }

private:
    DDD::Transform3D transform;
    DDD::Shader3D shader;
    std::array<DDD::VertexBuffer3D<DDD::Vertex3D>, TileMap3D::bufferCount> buffers;
};

// Whether the world point lands inside the frame of `clip` (projection times
// view).
bool inFrame(const DDD::Transform3D& clip, sf::Vector3f world)
{
    const sf::Vector3f p = clip.transformPoint(world);
    const float w = clip[12] * world.x + clip[13] * world.y + clip[14] * world.z + clip[15];
    return w > 0.f && std::abs(p.x) <= w && std::abs(p.y) <= w;
}

// Share of the map's opaque tiles whose whole column, top and foot, lies
// inside the frame of `clip`.
double tilesInFrame(const TileMap3D& map, const DDD::Transform3D& clip)
{
    const sf::Vector2u size = map.getSize();
    const sf::Vector2f tile = map.getTileSize();
    const DDD::Transform3D& place = map.getTransform();
    int opaque = 0, inside = 0;
    for (unsigned x = 0; x < size.x; ++x) {
        for (unsigned y = 0; y < size.y; ++y) {
            if (map.getColor(x, y).a < 0.5f)
                continue;
            ++opaque;
            bool whole = true;
            for (const unsigned cx : {x, x + 1})
                for (const unsigned cy : {y, y + 1})
                    for (const float z : {0.f, map.getHeight(x, y)})
                        whole = whole && inFrame(clip, place.transformPoint({static_cast<float>(cx) * tile.x,
                                                                             static_cast<float>(cy) * tile.y, z}));
            inside += whole ? 1 : 0;
        }
    }
    return opaque == 0 ? 0.0 : static_cast<double>(inside) / opaque;
}

// Plays the scene as the timeline does from music 31 s on: the scene's clock,
// started by its first update, follows the music by hand.
class SceneRun {
public:
    explicit SceneRun(Scene2& scene) : scene(scene) {}

    void playTo(float music)
    {
        DDD::TimeSource::advance(sf::microseconds(std::llround((music - now) * 1e6)));
        now = music;
        scene.update(music);
    }

private:
    Scene2& scene;
    float now = sceneStart;
};

class LogoSceneGLTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        DDD::TimeSource::useManual();
        res = std::make_unique<ResDirectory>();
        tools::saveImage(tools::paintLogo(), "Res/logo.png");
    }

    void TearDown() override
    {
        res.reset();
        DDD::TimeSource::useSteady();
        GlTest::TearDown();
    }

    // A target of the show's frame size with the timeline's camera, one
    // sample per pixel so that every pixel shows one tile's colour.
    // False, with a failure recorded, when the GL refuses the target.
    bool makeFrameTarget()
    {
        // The fixture's target goes first: its end unbinds every framebuffer.
        target.reset();
        target = DDD::OffscreenTarget3D::create(frameSize, 0);
        if (target == nullptr) {
            ADD_FAILURE() << "no 1080p target without multisampling";
            return false;
        }
        DDD::Projection3D camera;
        Show::setShowPerspective(camera, frameSize);
        target->setProjection(camera);
        return true;
    }

private:
    std::unique_ptr<ResDirectory> res;
};

std::size_t litPixels(const sf::Image& frame)
{
    std::size_t lit = 0;
    const std::uint8_t* pixel = frame.getPixelsPtr();
    for (std::size_t p = 0; p < frameSize.x * frameSize.y; ++p, pixel += 4)
        lit += (pixel[0] | pixel[1] | pixel[2]) != 0 ? 1 : 0;
    return lit;
}

std::vector<FrameFigures> measureScene(DDD::OffscreenTarget3D& target)
{
    Scene2 scene;
    const TileMap3D& map = scene.getMap();
    TileIdRelief ids(map);
    const std::size_t tileCount = static_cast<std::size_t>(map.getSize().x) * map.getSize().y;
    std::vector<std::size_t> wallPixels(tileCount + 1);
    const double framePixels = static_cast<double>(frameSize.x) * frameSize.y;

    std::vector<FrameFigures> figures;
    SceneRun run(scene);
    for (int i = 0; i < frameCount; ++i) {
        const float music = sceneStart + static_cast<float>(i) / framesPerSecond;
        run.playTo(music);

        target.setView(scene.getView());
        target.setDepthTest(true);
        target.clear(DDD::Color3D(0.f, 0.f, 0.f, 1.f));
        target.clearDepth();
        ids.draw(target);
        const sf::Image frame = target.capture();

        std::fill(wallPixels.begin(), wallPixels.end(), 0);
        std::size_t covered = 0;
        const std::uint8_t* pixel = frame.getPixelsPtr();
        for (std::size_t p = 0; p < frameSize.x * frameSize.y; ++p, pixel += 4) {
            const std::size_t id = pixel[0] | (static_cast<std::size_t>(pixel[1]) << 8);
            if (id == 0 || id > tileCount)
                continue;
            ++covered;
            if (pixel[2] != 0)
                ++wallPixels[id];
        }

        // Once a second the scene draws itself over the same frame: the
        // tile colouring must cover exactly the pixels the show covers.
        if (i % framesPerSecond == 0) {
            EXPECT_EQ(litPixels(drawFrame(target, scene)), covered) << "music " << music;
        }

        DDD::Transform3D clip = target.getProjection().getMatrix();
        clip.combine(target.getView().getMatrix());
        FrameFigures f;
        f.music = music;
        f.tilesInFrame = tilesInFrame(map, clip);
        f.coverage = static_cast<double>(covered) / framePixels;
        f.widestWall = static_cast<double>(*std::max_element(wallPixels.begin(), wallPixels.end())) / framePixels;
        figures.push_back(f);
    }
    return figures;
}

} // namespace

// The goals for the show's logo: in at least three frames of four before
// the zoom's steps the whole logo is in the picture and fills at least 5 % of it, and
// no single column's wall ever fills half of it.
TEST_F(LogoSceneGLTest, CameraPathKeepsTheLogoInTheFrame)
{
    ASSERT_TRUE(makeFrameTarget());
    const std::vector<FrameFigures> figures = measureScene(*target);

    int goalFrames = 0, wholeAndLarge = 0;
    float lastGoalFrame = sceneStart;
    double widestWall = 0.0;
    std::printf("music s  tiles in frame  coverage  widest wall\n");
    for (const FrameFigures& f : figures) {
        std::printf("%7.2f  %13.1f%%  %7.1f%%  %10.2f%%\n", f.music, 100.0 * f.tilesInFrame, 100.0 * f.coverage,
                    100.0 * f.widestWall);
        if (f.music >= goalEnd)
            continue;
        lastGoalFrame = f.music;
        ++goalFrames;
        if (f.tilesInFrame == 1.0 && f.coverage >= minimumCoverage)
            ++wholeAndLarge;
        widestWall = std::max(widestWall, f.widestWall);
    }
    std::printf("%g-%g s: whole logo in frame and >= 5 %% covered in %d of %d frames (%.1f %%); "
                "widest single-column wall %.2f %% of the frame\n",
                sceneStart, lastGoalFrame, wholeAndLarge, goalFrames, 100.0 * wholeAndLarge / goalFrames,
                100.0 * widestWall);
    EXPECT_GE(wholeAndLarge, wholeLogoFramesGoal * goalFrames);
    EXPECT_LE(widestWall, widestWallLimit);
}
