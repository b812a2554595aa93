#pragma once

#include <SFML/System/Vector2.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// How a video capture is encoded.
enum class VideoFormat {
    // The best picture for its size: H.264 High at a constant quality
    // (CRF 18), at the capture's frame rate, AAC at 192 kbit/s.
    Standard,
    // The video a demo party takes for those who cannot watch live:
    // 1920 x 1080 or 1280 x 720 at 30 fps, H.264 Main at level 4.1, encoded
    // in two passes at 10 or 5 Mbit/s, AAC stereo at 192 kbit/s.
    Party,
};

// The format named `name` ("standard", "party"), if there is one.
std::optional<VideoFormat> videoFormatNamed(const std::string& name);
// The names, for the usage: "standard, party".
std::string videoFormatNames();
// Whether `format` can be made at `size` and `fps`; when not, `why` says
// so. A zero size stands for the capture's default, 1920 x 1080.
bool videoFormatTakes(VideoFormat format, sf::Vector2u size, unsigned fps, std::string& why);
// The frame rate a format is made at when none is asked for.
unsigned defaultFps(VideoFormat format);

// The ffmpeg runs that turn the show's frames into the video `output`: the
// first reads the frames (YuvConverter's yuv420p of `size`, `frames` of
// them at `fps`) on its standard input, the others run after it on the
// files it left. Every video is tagged BT.709, limited range. Every file but `output` that they write is in `scratch`, to be
// removed at the end; `output` itself is written as it stands (a temporary
// name, renamed by the caller when every run succeeded).
struct EncoderPlan {
    std::vector<std::string> render;
    std::vector<std::vector<std::string>> afterwards;
    std::vector<std::filesystem::path> scratch;
};

// `format` must take `size` and `fps` (videoFormatTakes). `music` is the
// sound track, delayed by the show's lead-in and cut where the pictures end.
EncoderPlan encoderPlan(VideoFormat format, sf::Vector2u size, unsigned fps, long frames,
                        const std::filesystem::path& music, const std::filesystem::path& output);
