#include "ddd/KeptPicture3D.hpp"
#include "ddd/Shader3D.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlTest.hpp"
#include "support/RowName.hpp"

#include <SFML/Graphics/Image.hpp>

#include <glad/gl.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

const sf::Vector2u size{96, 54};
const DDD::Color3D black(0.f, 0.f, 0.f, 1.f);
const DDD::Color3D red(1.f, 0.f, 0.f, 1.f);

// Opaque triangles with edges at every slant across the picture, each batch
// over the one before, as a growing drawing is laid.
std::vector<DDD::Vertex3D> batch(int index)
{
    std::vector<DDD::Vertex3D> vertices;
    const sf::Color colours[] = {sf::Color(200, 40, 10), sf::Color(20, 180, 90), sf::Color(60, 70, 230)};
    for (int k = 0; k < 6; ++k) {
        const float x = 0.3f * static_cast<float>(k) - 0.9f + 0.07f * static_cast<float>(index);
        const float y = 0.13f * static_cast<float>(index) - 0.4f;
        const DDD::Color3D colour(colours[(k + index) % 3]);
        vertices.push_back(DDD::Vertex3D({x, y - 0.61f, 0.f}, colour, {0.f, 0.f}));
        vertices.push_back(DDD::Vertex3D({x + 0.52f, y + 0.07f, 0.f}, colour, {0.f, 0.f}));
        vertices.push_back(DDD::Vertex3D({x - 0.13f, y + 0.77f, 0.f}, colour, {0.f, 0.f}));
    }
    return vertices;
}

// Batch `index` in clip space, over the whole of `target`.
void drawBatch(DDD::RenderTarget3D& target, int index)
{
    DDD::VertexBuffer3D<DDD::Vertex3D> buffer;
    buffer.vertices = batch(index);
    buffer.update();
    DDD::Projection3D clipSpace;
    clipSpace.setMatrix(DDD::Transform3D::Identity);
    clipSpace.setWindowSize(target.getSize());
    target.setProjection(clipSpace);
    target.setView(DDD::View3D());
    target.setDepthTest(false);
    target.draw(&buffer, nullptr, static_cast<int>(buffer.vertices.size()), sf::PrimitiveType::Triangles,
                DDD::RenderStates3D());
}

// The first `batches` batches drawn straight into `target`, on black.
sf::Image drawnStraight(DDD::OffscreenTarget3D& target, int batches)
{
    target.setActive(true);
    target.clear(black);
    target.clearDepth();
    for (int index = 0; index < batches; ++index)
        drawBatch(target, index);
    return target.capture();
}

// One frame through the kept picture: the target filled with red first (the
// picture must cover it), then the batches from `from` up to `to` drawn
// into what open() hands back, or all of them when it says anew. Returns
// what open() said.
bool keptFrame(DDD::KeptPicture3D& kept, DDD::OffscreenTarget3D& target, int from, int to)
{
    target.setActive(true);
    target.clear(red);
    bool anew = false;
    DDD::RenderTarget3D& canvas = kept.open(target, black, anew);
    for (int index = anew ? 0 : from; index < to; ++index)
        drawBatch(canvas, index);
    if (anew || from < to)
        kept.keep();
    kept.show();
    return anew;
}

bool same(const sf::Image& a, const sf::Image& b)
{
    const std::size_t bytes = std::size_t{a.getSize().x} * a.getSize().y * 4;
    return a.getSize() == b.getSize() && std::equal(a.getPixelsPtr(), a.getPixelsPtr() + bytes, b.getPixelsPtr());
}

// Colours of the picture that are none of its three, black or red: where
// edges cross a pixel's samples.
std::size_t blendedColours(const sf::Image& image)
{
    std::set<std::tuple<int, int, int>> seen;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x) {
            const sf::Color c = image.getPixel({x, y});
            seen.emplace(c.r, c.g, c.b);
        }
    return seen.size() > 5 ? seen.size() - 5 : 0;
}

struct WayRow {
    const char* name;
    int samples;
    DDD::KeptCopy copy;
};

void PrintTo(const WayRow& row, std::ostream* out)
{
    *out << row.name;
}

class KeptPictureGLTest : public GlTest, public ::testing::WithParamInterface<WayRow> {};

// Frame by frame, what is new drawn into the kept picture and the picture
// shown gives the target the pixels of the whole drawing drawn into it, to
// the bit, edges included; a frame with nothing new shows it again. The
// targets here are offscreen framebuffers, which the GL rasterises as it
// does the resolved picture's.
TEST_P(KeptPictureGLTest, EachFrameHasThePixelsOfTheWholeDrawingDrawnStraight)
{
    const std::unique_ptr<DDD::OffscreenTarget3D> target = DDD::OffscreenTarget3D::create(size, GetParam().samples);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->getSamples(), GetParam().samples);
    DDD::KeptPicture3D kept(GetParam().copy);
    struct Frame {
        const char* name;
        int from;
        int to;
        bool anew;
    };
    const Frame frames[] = {
        {"First", 0, 1, true}, {"NothingNew", 1, 1, false}, {"TwoMore", 1, 3, false}, {"NothingNewAgain", 3, 3, false}};
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        EXPECT_EQ(keptFrame(kept, *target, frame.from, frame.to), frame.anew);
        const sf::Image shown = target->capture();
        const sf::Image straight = drawnStraight(*target, frame.to);
        EXPECT_TRUE(same(shown, straight));
        if (GetParam().samples > 0) {
            EXPECT_GT(blendedColours(straight), 10u) << "the edges are multisampled";
        }
    }
}

// A target of another size or multisampling gets a picture of its own,
// started anew; going back to the first target starts anew again.
TEST_P(KeptPictureGLTest, ATargetOfAnotherSizeOrSamplingStartsThePictureAnew)
{
    const int otherSamples = GetParam().samples > 0 ? 0 : 4;
    const std::unique_ptr<DDD::OffscreenTarget3D> first = DDD::OffscreenTarget3D::create(size, GetParam().samples);
    const std::unique_ptr<DDD::OffscreenTarget3D> larger =
        DDD::OffscreenTarget3D::create({size.x + 1, size.y}, GetParam().samples);
    const std::unique_ptr<DDD::OffscreenTarget3D> otherSampling = DDD::OffscreenTarget3D::create(size, otherSamples);
    ASSERT_TRUE(first != nullptr && larger != nullptr && otherSampling != nullptr);
    ASSERT_EQ(otherSampling->getSamples(), otherSamples);
    DDD::KeptPicture3D kept(GetParam().copy);
    EXPECT_TRUE(keptFrame(kept, *first, 0, 2));
    for (DDD::OffscreenTarget3D* target : {larger.get(), otherSampling.get(), first.get()}) {
        SCOPED_TRACE(std::to_string(target->getSize().x) + " x " + std::to_string(target->getSize().y) + ", " +
                     std::to_string(target->getSamples()) + " samples");
        EXPECT_TRUE(keptFrame(kept, *target, 2, 2));
        const sf::Image anew = target->capture();
        EXPECT_TRUE(same(anew, drawnStraight(*target, 2)));
        EXPECT_FALSE(keptFrame(kept, *target, 2, 3));
        const sf::Image added = target->capture();
        EXPECT_TRUE(same(added, drawnStraight(*target, 3)));
    }
    kept.forget();
    EXPECT_TRUE(keptFrame(kept, *first, 3, 3)) << "a picture let go is drawn anew";
    const sf::Image again = first->capture();
    EXPECT_TRUE(same(again, drawnStraight(*first, 3)));
    EXPECT_FALSE(keptFrame(kept, *first, 3, 3)) << "and kept again";
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptPictureGLTest,
                         ::testing::Values(WayRow{"SamplesOfFour", 4, DDD::KeptCopy::Samples},
                                           WayRow{"SamplesOfNone", 0, DDD::KeptCopy::Samples},
                                           WayRow{"ResolvedOfFour", 4, DDD::KeptCopy::ResolvedPicture},
                                           WayRow{"ResolvedOfNone", 0, DDD::KeptCopy::ResolvedPicture}),
                         rowName<WayRow>);

// A GL that makes no offscreen framebuffer like the target's, or no pass to
// show a resolved picture with: nothing is kept, every frame draws the whole
// drawing into the target itself, which still ends up with the right
// pixels; one line says so for the size.
PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC realStorage = nullptr;
int mostSamplesOffered = 0;

void GLAD_API_PTR storageUpToOffered(GLenum target, GLsizei samples, GLenum format, GLsizei width, GLsizei height)
{
    // A renderbuffer without storage leaves its framebuffer incomplete.
    if (samples <= mostSamplesOffered)
        realStorage(target, samples, format, width, height);
}

// A GL front end that compiles no shader.
bool refuseEveryStage(std::string&, GLenum)
{
    return false;
}

// A GL that copies no samples into a multisampled framebuffer, as one does
// between a window and an offscreen framebuffer of another format: the copy
// raises an error, as a multisampled copy to a rectangle of another size
// does. Resolving copies go on.
PFNGLBLITFRAMEBUFFERPROC realBlit = nullptr;

void GLAD_API_PTR blitRefusingSamples(GLint x0, GLint y0, GLint x1, GLint y1, GLint toX0, GLint toY0, GLint toX1,
                                      GLint toY1, GLbitfield mask, GLenum filter)
{
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples > 0)
        realBlit(0, 0, 2, 2, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else
        realBlit(x0, y0, x1, y1, toX0, toY0, toX1, toY1, mask, filter);
}

struct RefusingRow {
    const char* name;
    DDD::KeptCopy copy;
    // Samples the GL offers offscreen, or fewer than none.
    int offered;
    bool refusesShaders;
    bool refusesSampleCopies;
    std::string said;
};

void PrintTo(const RefusingRow& row, std::ostream* out)
{
    *out << row.name;
}

class KeptPictureRefusedGLTest : public GlTest, public ::testing::WithParamInterface<RefusingRow> {};

TEST_P(KeptPictureRefusedGLTest, WithoutAPictureLikeTheTargetsEveryFrameDrawsStraight)
{
    const std::unique_ptr<DDD::OffscreenTarget3D> target = DDD::OffscreenTarget3D::create(size, 4);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->getSamples(), 4);
    // Built before the GL refuses shaders.
    drawnStraight(*target, 1);
    DDD::KeptPicture3D kept(GetParam().copy);
    ErrCapture err;
    realStorage = glad_glRenderbufferStorageMultisample;
    mostSamplesOffered = GetParam().offered;
    glad_glRenderbufferStorageMultisample = storageUpToOffered;
    if (GetParam().refusesShaders)
        DDD::Shader3D::setStageFilter(refuseEveryStage);
    realBlit = glad_glBlitFramebuffer;
    if (GetParam().refusesSampleCopies)
        glad_glBlitFramebuffer = blitRefusingSamples;
    bool anew[3] = {};
    sf::Image shown[3];
    for (int frame = 0; frame < 3; ++frame) {
        anew[frame] = keptFrame(kept, *target, frame, frame + 1);
        shown[frame] = target->capture();
    }
    glad_glRenderbufferStorageMultisample = realStorage;
    glad_glBlitFramebuffer = realBlit;
    DDD::Shader3D::setStageFilter(nullptr);
    while (glGetError() != GL_NO_ERROR) {
    }
    EXPECT_EQ(err.text(), GetParam().said);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(anew[frame]);
        EXPECT_TRUE(same(shown[frame], drawnStraight(*target, frame + 1)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptPictureRefusedGLTest,
    ::testing::Values(
        RefusingRow{"NoFramebuffer", DDD::KeptCopy::Samples, -1, false, false,
                    "Cannot render offscreen at 96 x 54: the GL refused a framebuffer of that size.\n"},
        RefusingRow{"FewerSamples", DDD::KeptCopy::Samples, 0, false, false,
                    "Cannot keep a picture of 96 x 54 with 4 samples a pixel: the GL offers 0 offscreen. It is drawn "
                    "whole every frame.\n"},
        RefusingRow{"NoSampleCopies", DDD::KeptCopy::Samples, 4, false, true,
                    "Cannot keep a picture of 96 x 54: the GL refuses to copy its samples to and from the target. It "
                    "is drawn whole every frame.\n"},
        RefusingRow{"NoPassForTheResolvedPicture", DDD::KeptCopy::ResolvedPicture, 4, true, false,
                    "The GL refused a picture pass's shader.\nrefused by the stage filter\n"}),
    rowName<RefusingRow>);

} // namespace
