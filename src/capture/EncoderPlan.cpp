#include "capture/EncoderPlan.hpp"

#include "ddd/FileInput.hpp"
#include "facts/ShowTimes.hpp"
#include "show/Schedule.hpp"

#include <algorithm>
#include <array>

namespace {

namespace fs = std::filesystem;

constexpr unsigned partyFps = 30;
const std::array<sf::Vector2u, 2> partySizes{{{1920, 1080}, {1280, 720}}};
// Level 4.1 allows 50 Mbit/s at most with a 62.5 Mbit buffer in Main; the
// rate is kept well under both.
constexpr const char* partyMaxRate = "20M";
constexpr const char* partyBuffer = "20M";

std::string sizeText(sf::Vector2u size)
{
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

std::vector<std::string> ffmpeg()
{
    return {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y"};
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// The show's frames on standard input, as YuvConverter makes them.
std::vector<std::string> framesIn(sf::Vector2u size, unsigned fps)
{
    return {"-f", "rawvideo", "-pix_fmt", "yuv420p", "-video_size", sizeText(size), "-framerate", std::to_string(fps),
            "-i", "pipe:0"};
}

// H.264 of the frames as they come, tagged with what they are, so that
// every player decodes them with the colours they were made in: BT.709
// primaries, transfer and matrix, limited range, chroma sited left.
std::vector<std::string> videoOut()
{
    return {"-pix_fmt",        "yuv420p", "-colorspace", "bt709", "-color_primaries",         "bt709",
            "-color_trc",      "bt709",   "-color_range", "tv",   "-chroma_sample_location", "left"};
}

// The music as the video's sound track: it starts when the lead-in ends,
// and is cut where the pictures end rather than by -shortest, which stops
// on a whole audio packet.
std::vector<std::string> soundTrack(unsigned fps, long frames)
{
    const std::string leadInMs = std::to_string(static_cast<int>(ShowTimes::leadIn * 1000.f));
    const std::string seconds = std::to_string(static_cast<double>(frames) / fps);
    return {"-af", "adelay=" + leadInMs + ":all=1,atrim=end=" + seconds, "-c:a", "aac", "-b:a", "192k", "-ac", "2"};
}

std::vector<std::string> mp4(const fs::path& output)
{
    return {"-fflags", "+bitexact", "-movflags", "+faststart", "-f", "mp4", DDD::pathText(output)};
}

// Above the 6 and 3 Mbit/s the parties ask for at 1080p and 720p.
const char* partyBitRate(sf::Vector2u size)
{
    return size.y >= 1080 ? "10M" : "5M";
}

EncoderPlan standardPlan(sf::Vector2u size, unsigned fps, long frames, const fs::path& music, const fs::path& output)
{
    EncoderPlan plan;
    plan.render = ffmpeg();
    append(plan.render, framesIn(size, fps));
    append(plan.render, {"-i", DDD::pathText(music), "-map", "0:v", "-map", "1:a"});
    append(plan.render, soundTrack(fps, frames));
    append(plan.render, {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18"});
    append(plan.render, videoOut());
    append(plan.render, mp4(output));
    return plan;
}

// Two passes need the pictures twice: the frames go once into a lossless
// intermediate (x264 at quantiser 0 in the frames' own 4:2:0, so it holds
// exactly what the passes would have been fed), and the passes read that.
EncoderPlan partyPlan(sf::Vector2u size, unsigned fps, long frames, const fs::path& music, const fs::path& output)
{
    fs::path intermediate = output;
    intermediate += ".lossless.mkv";
    fs::path passLog = output;
    passLog += ".pass";
    std::vector<std::string> video{"-c:v",     "libx264",    "-preset",  "medium",    "-profile:v",
                                   "main",     "-level:v",   "4.1",      "-b:v",      partyBitRate(size),
                                   "-maxrate", partyMaxRate, "-bufsize", partyBuffer, "-passlogfile",
                                   DDD::pathText(passLog)};
    append(video, videoOut());

    EncoderPlan plan;
    plan.render = ffmpeg();
    append(plan.render, framesIn(size, fps));
    append(plan.render, {"-c:v", "libx264", "-preset", "ultrafast", "-qp", "0"});
    append(plan.render, videoOut());
    append(plan.render, {"-f", "matroska", DDD::pathText(intermediate)});

    std::vector<std::string> first = ffmpeg();
    append(first, {"-i", DDD::pathText(intermediate), "-map", "0:v"});
    append(first, video);
    append(first, {"-pass", "1", "-f", "null", "-"});

    std::vector<std::string> second = ffmpeg();
    append(second, {"-i", DDD::pathText(intermediate), "-i", DDD::pathText(music), "-map", "0:v", "-map", "1:a"});
    append(second, soundTrack(fps, frames));
    append(second, video);
    append(second, {"-pass", "2"});
    append(second, mp4(output));

    plan.afterwards = {first, second};
    // x264 writes its statistics under .temp names and renames them when a
    // pass ends; a pass that fails leaves those.
    plan.scratch = {intermediate};
    for (const char* suffix : {"-0.log", "-0.log.mbtree", "-0.log.temp", "-0.log.mbtree.temp"}) {
        plan.scratch.push_back(passLog);
        plan.scratch.back() += suffix;
    }
    return plan;
}

} // namespace

std::optional<VideoFormat> videoFormatNamed(const std::string& name)
{
    if (name == "standard")
        return VideoFormat::Standard;
    if (name == "party")
        return VideoFormat::Party;
    return std::nullopt;
}

std::string videoFormatNames()
{
    return "standard, party";
}

bool videoFormatTakes(VideoFormat format, sf::Vector2u size, unsigned fps, std::string& why)
{
    if (size.x % 2 != 0 || size.y % 2 != 0) {
        why = "a video needs an even width and height, got " + sizeText(size);
        return false;
    }
    if (format != VideoFormat::Party)
        return true;
    if (size.x != 0 && std::find(partySizes.begin(), partySizes.end(), size) == partySizes.end()) {
        why = "the party format is 1920x1080 or 1280x720, got " + sizeText(size);
        return false;
    }
    if (fps != partyFps) {
        why = "the party format is " + std::to_string(partyFps) + " fps, got " + std::to_string(fps);
        return false;
    }
    return true;
}

unsigned defaultFps(VideoFormat format)
{
    return format == VideoFormat::Party ? partyFps : standardFps;
}

EncoderPlan encoderPlan(VideoFormat format, sf::Vector2u size, unsigned fps, long frames, const fs::path& music,
                        const fs::path& output)
{
    return format == VideoFormat::Party ? partyPlan(size, fps, frames, music, output)
                                        : standardPlan(size, fps, frames, music, output);
}
