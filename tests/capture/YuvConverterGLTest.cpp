#include "capture/YuvConverter.hpp"
#include "ddd/Clock.hpp"
#include "ddd/PixelBuffer3D.hpp"
#include "scenes/Random.hpp"
#include "show/Schedule.hpp"
#include "show/Show.hpp"
#include "support/Command.hpp"
#include "support/GlTest.hpp"
#include "support/ResDirectory.hpp"
#include "support/SceneMiddles.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// ffmpeg's own conversion of an RGBA picture (top row first) to the frame a
// video of the show should get: BT.709 in limited range, chroma sited left
// and filtered bilinearly for that siting (zscale).
std::vector<std::uint8_t> ffmpegFrame(const sf::Image& picture)
{
    const sf::Vector2u size = picture.getSize();
    {
        std::ofstream rgba("frame.rgba", std::ios::binary);
        rgba.write(reinterpret_cast<const char*>(picture.getPixelsPtr()),
                   static_cast<std::streamsize>(std::size_t{size.x} * size.y * 4));
    }
    const CommandOutcome converted = runCommand(
        "ffmpeg -v error -y -f rawvideo -pix_fmt rgba -video_size " + std::to_string(size.x) + "x" +
        std::to_string(size.y) +
        " -i frame.rgba -vf zscale=matrix=709:range=limited:chromal=left:filter=bilinear,format=yuv420p -f rawvideo "
        "frame.yuv");
    EXPECT_EQ(converted.status, 0) << converted.output;
    std::ifstream yuv("frame.yuv", std::ios::binary);
    return {std::istreambuf_iterator<char>(yuv), std::istreambuf_iterator<char>()};
}

class YuvConverterGLTest : public GlTest, public ::testing::WithParamInterface<sf::Vector2u> {};

// Frames of every scene, converted on the GL side, against ffmpeg's
// conversion of the same pictures: within one code value, the rounding of
// GL's single-precision floats against ffmpeg's own arithmetic.
TEST_P(YuvConverterGLTest, AgreesWithFfmpegsOwnConversionWithinOneCodeValue)
{
    const sf::Vector2u size = GetParam();
    constexpr unsigned fps = 10;
    ResDirectory res;
    res.copyFrom(ZOLKE_RES);
    ASSERT_TRUE(makeTarget(size));
    resetRandom();
    const std::unique_ptr<Show> show = Show::create(*target);
    const std::unique_ptr<YuvConverter> converter = YuvConverter::create(size);
    ASSERT_NE(show, nullptr);
    ASSERT_NE(converter, nullptr);
    ASSERT_EQ(converter->getFrameBytes(), std::size_t{size.x} * size.y * 3 / 2);
    DDD::PixelBuffer3D buffer(converter->getFrameBytes());

    DDD::TimeSource::useManual();
    long frame = 0;
    for (const float music : sceneMiddles()) {
        SCOPED_TRACE("music " + std::to_string(music) + " s");
        const long shown = frameAt(music, fps);
        for (; frame < shown; ++frame)
            show->frameInVirtualTime(sf::Time::Zero, frameTime(frame, fps), FrameDrawing::Undrawn);
        show->frameInVirtualTime(sf::Time::Zero, frameTime(frame, fps), FrameDrawing::Drawn);
        converter->convert(*target, frame);
        converter->readBack(frame++, buffer);
        const std::uint8_t* mapped = buffer.map();
        ASSERT_NE(mapped, nullptr);
        const std::vector<std::uint8_t> ours(mapped, mapped + buffer.getSize());
        buffer.unmap();

        const std::vector<std::uint8_t> theirs = ffmpegFrame(target->capture());
        ASSERT_EQ(theirs.size(), ours.size());
        int largest = 0;
        long differing = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const int difference = std::abs(int{ours[i]} - int{theirs[i]});
            largest = std::max(largest, difference);
            differing += difference != 0 ? 1 : 0;
        }
        EXPECT_LE(largest, 1) << differing << " of " << ours.size() << " bytes differ";
    }
    DDD::TimeSource::useSteady();
}

// The conversion writes four bytes of a row at a time: rows of whole groups
// of four, and rows that end inside one (luma rows of 182 bytes, chroma rows
// of 91); chroma planes of 27 rows, an odd number.
INSTANTIATE_TEST_SUITE_P(Sizes, YuvConverterGLTest, ::testing::Values(sf::Vector2u{192, 54}, sf::Vector2u{182, 54}),
                         [](const ::testing::TestParamInfo<sf::Vector2u>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
