#include "capture/Capture.hpp"

#include "app/Demo.hpp"
#include "capture/FrameWriter.hpp"
#include "capture/OfflineShow.hpp"
#include "ddd/PixelBuffer3D.hpp"
#include "scenes/CanvasShape.hpp"
#include "scenes/ShowTimes.hpp"

#include <SFML/System/Err.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The canvas's own size: 1080p.
const sf::Vector2u captureSize{Canvas::widthUnits, Canvas::heightUnits};

sf::Vector2u sizeOr1080p(sf::Vector2u size)
{
    return size.x != 0 ? size : captureSize;
}

// Where a file is written before it is complete: beside it, hidden, with
// its extension kept (the PNG writer picks the format by it).
fs::path partialPath(const fs::path& path)
{
    return path.parent_path() / ("." + path.stem().string() + ".partial" + path.extension().string());
}

bool finishFile(const fs::path& partial, const fs::path& path)
{
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) {
        sf::err() << "Cannot rename " << partial.string() << " to " << path.string() << ": " << error.message() << "."
                  << std::endl;
        fs::remove(partial, error);
        return false;
    }
    return true;
}

std::string decimal(double value, int digits)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.*f", digits, value);
    return text.data();
}

std::string minutesAndSeconds(double seconds)
{
    const long whole = static_cast<long>(seconds + 0.5);
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}

// One line, rewritten in place: frames done, share, time left. The time
// left follows the recent frames, since the scenes differ in cost.
class Progress {
public:
    explicit Progress(long total) : m_total(total) {}

    void show(long done)
    {
        const auto now = std::chrono::steady_clock::now();
        if (done > m_done) {
            const double perFrame =
                std::chrono::duration<double>(now - m_last).count() / static_cast<double>(done - m_done);
            m_perFrame = m_done == 0 ? perFrame : m_perFrame + (perFrame - m_perFrame) * recentWeight;
            m_done = done;
            m_last = now;
        }
        if (done < m_total && now - m_lastShown < std::chrono::milliseconds(500))
            return;
        m_lastShown = now;
        std::cout << "\rcapture: " << done << " / " << m_total << " frames (" << done * 100 / m_total << " %), "
                  << minutesAndSeconds(m_perFrame * static_cast<double>(m_total - done)) << " left   " << std::flush;
        if (done == m_total)
            std::cout << '\n';
    }

    double secondsSoFar() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    // Share of the latest frame in the estimate: about the last 20 count.
    static constexpr double recentWeight = 0.05;

    long m_total;
    long m_done = 0;
    double m_perFrame = 0.;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_last = m_start;
    std::chrono::steady_clock::time_point m_lastShown;
};

// Creates `path` empty to learn early whether it can be written at all.
bool canWrite(const fs::path& path)
{
    std::ofstream probe(path, std::ios::binary);
    if (probe)
        return true;
    sf::err() << "Cannot write " << path.string() << ": " << std::generic_category().message(errno) << "." << std::endl;
    return false;
}

} // namespace

// The frames come bottom row first, as GL reads them: ffmpeg turns them
// over. The music is cut where the pictures end rather than by -shortest,
// which stops on a whole audio packet.
std::vector<std::string> encoderCommand(sf::Vector2u size, unsigned fps, long frames, const std::string& output)
{
    const std::string leadInMs = std::to_string(static_cast<int>(ShowTimes::leadIn * 1000.f));
    const std::string seconds = decimal(static_cast<double>(frames) / fps, 6);
    return {"ffmpeg",
            "-hide_banner",
            "-loglevel",
            "error",
            "-y",
            "-f",
            "rawvideo",
            "-pix_fmt",
            "rgba",
            "-video_size",
            std::to_string(size.x) + "x" + std::to_string(size.y),
            "-framerate",
            std::to_string(fps),
            "-i",
            "pipe:0",
            "-i",
            Demo::musicPath,
            "-map",
            "0:v",
            "-map",
            "1:a",
            "-vf",
            "vflip",
            "-af",
            "adelay=" + leadInMs + ":all=1,atrim=end=" + seconds,
            "-c:v",
            "libx264",
            "-preset",
            "veryfast",
            "-crf",
            "18",
            "-pix_fmt",
            "yuv420p",
            "-c:a",
            "aac",
            "-b:a",
            "192k",
            "-fflags",
            "+bitexact",
            "-movflags",
            "+faststart",
            "-f",
            "mp4",
            output};
}

bool encodeFrames(OfflineShow& show, FrameWriter& writer, long first, long end, const std::function<void(long)>& fed)
{
    const sf::Vector2u size = show.getTarget().getSize();
    const std::size_t frameBytes = static_cast<std::size_t>(size.x) * size.y * 4;
    const std::array<DDD::PixelBuffer3D, 2> readBacks{DDD::PixelBuffer3D(frameBytes), DDD::PixelBuffer3D(frameBytes)};
    for (long index = first; index <= end; ++index) {
        if (index < end) {
            show.runFrame(index, true);
            show.getTarget().readInto(readBacks[static_cast<std::size_t>(index % 2)]);
        }
        if (index == first)
            continue;
        std::vector<std::uint8_t>* buffer = writer.acquire();
        if (buffer == nullptr || !readBacks[static_cast<std::size_t>((index - 1) % 2)].copyTo(buffer->data()))
            return false;
        writer.submit(buffer);
        fed(index - first);
    }
    return true;
}

int captureVideo(const std::string& pathName, sf::Vector2u requestedSize, unsigned fps)
{
    const fs::path path = pathName;
    const fs::path partial = partialPath(path);
    if (!fs::exists(Demo::musicPath)) {
        sf::err() << "Cannot make the video: " << Demo::musicPath << " is missing." << std::endl;
        return 1;
    }
    if (!canWrite(partial))
        return 1;

    const sf::Vector2u size = sizeOr1080p(requestedSize);
    const std::unique_ptr<OfflineShow> made = OfflineShow::create(size, fps);
    std::error_code ignored;
    if (made == nullptr) {
        fs::remove(partial, ignored);
        return 1;
    }
    OfflineShow& show = *made;
    const long frames = show.getFrameCount();
    const std::size_t frameBytes = static_cast<std::size_t>(size.x) * size.y * 4;
    FrameWriter writer(encoderCommand(size, fps, frames, partial.string()), frameBytes);
    Progress progress(frames);
    const bool fed = encodeFrames(show, writer, 0, frames, [&](long done) { progress.show(done); });
    if (!writer.finish() || !fed) {
        const std::string why = writer.getError();
        sf::err() << "\nCannot make the video " << path.string() << ": "
                  << (why.empty() ? std::string("a frame could not be read back") : why) << "." << std::endl;
        fs::remove(partial, ignored);
        return 1;
    }
    if (!finishFile(partial, path))
        return 1;
    std::cout << "capture: " << path.string() << ", " << frames << " frames at " << size.x << " x " << size.y << ", "
              << fps << " fps, in " << minutesAndSeconds(progress.secondsSoFar()) << " ("
              << decimal(progress.secondsSoFar() * 1000. / static_cast<double>(frames), 1) << " ms a frame)"
              << std::endl;
    return 0;
}

int captureStills(const std::string& directoryName, const std::vector<float>& times, sf::Vector2u size, unsigned fps)
{
    const fs::path directory = directoryName;
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        sf::err() << "Cannot make the directory " << directory.string() << ": " << error.message() << "." << std::endl;
        return 1;
    }
    const std::unique_ptr<OfflineShow> made = OfflineShow::create(sizeOr1080p(size), fps);
    if (made == nullptr)
        return 1;
    OfflineShow& show = *made;

    std::multimap<long, float> stills;
    for (float seconds : times)
        stills.emplace(show.frameAt(seconds), seconds);
    const long last = stills.rbegin()->first;
    for (long index = 0; index <= last; ++index) {
        const auto [first, end] = stills.equal_range(index);
        show.runFrame(index, first != end);
        if (first == end)
            continue;
        const sf::Image picture = show.getTarget().capture();
        for (auto still = first; still != end; ++still) {
            const std::string seconds = decimal(still->second, 3);
            const fs::path path = directory / ((seconds.size() < 6 ? "0" : "") + seconds + ".png");
            const fs::path partial = partialPath(path);
            if (!picture.saveToFile(partial.string())) {
                sf::err() << "Cannot write the still " << path.string() << " (SFML says why above)." << std::endl;
                fs::remove(partial, error);
                return 1;
            }
            if (!finishFile(partial, path))
                return 1;
            std::cout << "capture: " << path.string() << std::endl;
        }
    }
    return 0;
}
