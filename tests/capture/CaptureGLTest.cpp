#include "capture/Capture.hpp"
#include "capture/FrameWriter.hpp"
#include "capture/OfflineShow.hpp"
#include "capture/YuvConverter.hpp"
#include "ddd/OffscreenTarget3D.hpp"
#include "ddd/PixelBuffer3D.hpp"
#include "scenes/Random.hpp"
#include "show/Schedule.hpp"
#include "show/Show.hpp"
#include "support/ResDirectory.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Frames of 86,400 bytes: a run of them is more than the pipe into a
// program holds.
const sf::Vector2u frameSize{320, 180};
constexpr std::size_t frameBytes = 320 * 180 * 3 / 2;
constexpr unsigned fps = 10;
// The opening's last beats and the field's first motion, so that frames
// differ from one another.
constexpr long firstFrame = 50;
constexpr long endFrame = 80;

// The video frames [first, end) of `show`, drawn into `target`, each
// converted, read back and mapped on its own before the next is drawn:
// what the pipeline must hand over.
std::vector<std::uint8_t> framesOneByOne(Show& show, DDD::OffscreenTarget3D& target, YuvConverter& converter,
                                         long first, long end)
{
    std::vector<std::uint8_t> frames;
    DDD::PixelBuffer3D buffer(converter.getFrameBytes());
    for (long frame = 0; frame < end; ++frame) {
        const FrameDrawing drawing = frame < first ? FrameDrawing::Undrawn : FrameDrawing::Drawn;
        show.frameInVirtualTime(sf::Time::Zero, frameTime(frame, fps), drawing);
        if (frame < first)
            continue;
        converter.convert(target, frame);
        converter.readBack(frame, buffer);
        const std::uint8_t* bytes = buffer.map();
        EXPECT_NE(bytes, nullptr);
        if (bytes == nullptr)
            return {};
        frames.insert(frames.end(), bytes, bytes + buffer.getSize());
        buffer.unmap();
    }
    return frames;
}

struct Encoded {
    bool fed = false;
    std::string why;
    // The counts `fed` was told, in the order it was told them.
    std::vector<long> counts;
};

// Frames [first, end) of `show` through encodeFrames into the shell command
// `program`.
Encoded encodeInto(OfflineShow& show, YuvConverter& converter, const std::string& program, long first, long end)
{
    Encoded encoded;
    const std::unique_ptr<FrameWriter> writer = FrameWriter::start({"sh", "-c", program}, encoded.why);
    EXPECT_NE(writer, nullptr) << encoded.why;
    if (writer == nullptr)
        return encoded;
    const auto fed = [&encoded](long count) { encoded.counts.push_back(count); };
    encoded.fed = encodeFrames(show, converter, *writer, first, end, fed, encoded.why);
    return encoded;
}

std::vector<std::uint8_t> fileBytes(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One offline show for the whole process, made by the first case, as
// GlTest keeps one context: a show's end releases the default shaders for
// good, and the end of its context unloads the GL's driver, leaving what the
// driver allocated to look like a leak (tests/CMakeLists.txt). Its frames
// only go forward, from case to case.
class EncodeFramesGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        res.copyFrom(ZOLKE_RES);
        if (show == nullptr) {
            resetRandom();
            show = OfflineShow::create(frameSize, fps).release();
        }
        ASSERT_NE(show, nullptr);
        converter = YuvConverter::create(frameSize);
        ASSERT_NE(converter, nullptr);
    }

    // Runs the show's frames up to `frame` undrawn.
    static void runUpTo(long frame)
    {
        for (; next < frame; ++next)
            show->runFrame(next, FrameDrawing::Undrawn);
    }

    static OfflineShow* show;
    // The show's next frame.
    static long next;
    ResDirectory res;
    std::unique_ptr<YuvConverter> converter;
};

OfflineShow* EncodeFramesGLTest::show = nullptr;
long EncodeFramesGLTest::next = 0;

// The frames come out of the pipeline, which draws, reads back and writes
// different frames at once, exactly as drawn one by one: each once, in
// order, none mixed with another, and `fed` counts them one by one. Runs
// shorter than the pipeline is deep too, one after the other on the same
// show, as a capture that starts later runs them.
TEST_F(EncodeFramesGLTest, HandsOverEveryFrameOnceInOrder)
{
    ASSERT_LE(next, firstFrame) << "this case runs first: the show's frames only go forward";
    // A second show in the same context draws the reference. It stays until
    // the end: the vertex array bound is the one it made last, which the
    // offline show draws with too.
    const std::unique_ptr<DDD::OffscreenTarget3D> referenceTarget = DDD::OffscreenTarget3D::create(frameSize);
    ASSERT_NE(referenceTarget, nullptr);
    resetRandom();
    const std::unique_ptr<Show> reference = Show::create(*referenceTarget);
    ASSERT_NE(reference, nullptr);
    const std::vector<std::uint8_t> drawn =
        framesOneByOne(*reference, *referenceTarget, *converter, firstFrame, endFrame);
    show->getTarget().setActive(true);
    ASSERT_EQ(drawn.size(), frameBytes * (endFrame - firstFrame));
    // Frames that change, or the comparison would prove little.
    ASSERT_NE(std::vector<std::uint8_t>(drawn.begin(), drawn.begin() + frameBytes),
              std::vector<std::uint8_t>(drawn.end() - frameBytes, drawn.end()));

    const struct {
        const char* name;
        long frames;
    } rows[] = {{"one frame", 1}, {"two frames", 2}, {"more frames than the pipeline holds", 27}};
    runUpTo(firstFrame);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const long first = next;
        next += row.frames;
        const Encoded encoded = encodeInto(*show, *converter, "exec cat > frames.yuv", first, next);
        ASSERT_TRUE(encoded.fed) << encoded.why;
        std::vector<long> counted;
        for (long count = 1; count <= row.frames; ++count)
            counted.push_back(count);
        EXPECT_EQ(encoded.counts, counted);
        const std::vector<std::uint8_t> written = fileBytes("frames.yuv");
        const auto from = drawn.begin() + static_cast<std::ptrdiff_t>(frameBytes) * (first - firstFrame);
        EXPECT_TRUE(written ==
                    std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(frameBytes) * row.frames))
            << "the " << written.size() << " bytes written are not the frames drawn, in order";
    }
    ASSERT_EQ(next, endFrame);
}

// A program that stops taking frames part of the way, or fails at once,
// stops the pipeline with the reason, without waiting for frames that can
// no longer go anywhere.
TEST_F(EncodeFramesGLTest, ReportsAWriterThatStopsReading)
{
    const struct {
        const char* name;
        std::string program;
        const char* said;
    } rows[] = {
        {"stops reading after two frames", "head -c " + std::to_string(2 * frameBytes) + " > /dev/null",
         "sh stopped reading"},
        {"ends at once with status 3", "exit 3", "ended with status 3"},
    };
    constexpr long frames = 30;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Where the pictures do not matter, the next run goes on from the
        // frames this one was given, whether it drew them all or not.
        const long first = next;
        next += frames;
        const Encoded encoded = encodeInto(*show, *converter, row.program, first, next);
        EXPECT_FALSE(encoded.fed);
        EXPECT_NE(encoded.why.find(row.said), std::string::npos) << encoded.why;
        EXPECT_LT(encoded.counts.size(), static_cast<std::size_t>(frames));
    }
}

} // namespace
