#include "capture/Capture.hpp"

#include "capture/FrameWriter.hpp"
#include "capture/OfflineShow.hpp"
#include "capture/PngFile.hpp"
#include "ddd/FileInput.hpp"
#include "ddd/PixelBuffer3D.hpp"
#include "facts/CanvasShape.hpp"
#include "platform/ProgramPipe.hpp"
#include "scenes/ResFolder.hpp"
#include "show/Show.hpp"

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

using DDD::pathText;

// Where a file is written before it is complete: beside it, under a name
// that says so on every system (a leading dot hides nothing on Windows).
fs::path partialPath(const fs::path& path)
{
    fs::path partial = path;
    partial += ".partial";
    return partial;
}

bool finishFile(const fs::path& partial, const fs::path& path)
{
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) {
        sf::err() << "Cannot rename " << pathText(partial) << " to " << pathText(path) << ": " << error.message() << "."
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

// Files a capture makes on its way, removed when it ends, however it ends.
class ScratchFiles {
public:
    explicit ScratchFiles(std::vector<fs::path> paths) : m_paths(std::move(paths)) {}
    ~ScratchFiles()
    {
        std::error_code ignored;
        for (const fs::path& path : m_paths)
            fs::remove(path, ignored);
    }
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;

private:
    std::vector<fs::path> m_paths;
};

// Creates `path` empty to learn early whether it can be written at all.
bool canWrite(const fs::path& path)
{
    std::ofstream probe(path, std::ios::binary);
    if (probe)
        return true;
    sf::err() << "Cannot write " << pathText(path) << ": " << std::generic_category().message(errno) << "."
              << std::endl;
    return false;
}

// The encoder's own word is not enough: under a name it could not write,
// it may report success having written elsewhere, leaving the empty probe.
bool encoderWrote(const fs::path& partial)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(partial, error);
    return !error && size > 0;
}

} // namespace

bool encodeFrames(OfflineShow& show, YuvConverter& converter, FrameWriter& writer, long first, long end,
                  const std::function<void(long)>& fed)
{
    // Frame k is read back into slot k % 3 while the writer still writes
    // frame k - 1 from its slot: a slot is read back into again only once
    // the frame in it is written.
    const std::size_t bytes = converter.getFrameBytes();
    std::array<DDD::PixelBuffer3D, 3> ring{DDD::PixelBuffer3D(bytes), DDD::PixelBuffer3D(bytes),
                                           DDD::PixelBuffer3D(bytes)};
    const auto slot = [&ring](long frame) -> DDD::PixelBuffer3D& {
        return ring[static_cast<std::size_t>(frame) % ring.size()];
    };
    const long ringFrames = static_cast<long>(ring.size());
    bool fedAll = true;
    for (long frame = 0; fedAll && frame <= end - first; ++frame) {
        if (frame < end - first) {
            if (frame >= ringFrames && !writer.waitUntilWritten(frame - ringFrames + 1)) {
                fedAll = false;
                break;
            }
            slot(frame).unmap();
            show.runFrame(first + frame, true);
            converter.convert(show.getTarget(), slot(frame));
        }
        if (frame == 0)
            continue;
        const std::uint8_t* written = slot(frame - 1).map();
        fedAll = written != nullptr;
        if (fedAll) {
            writer.submit(written, bytes);
            fed(frame);
        }
    }
    // The writer reads from the ring: it is done with it before the ring goes.
    const bool finished = writer.finish();
    return fedAll && finished;
}

int captureVideo(const std::string& pathName, sf::Vector2u requestedSize, unsigned fps, VideoFormat format)
{
    const fs::path path = fs::u8path(pathName);
    const fs::path partial = partialPath(path);
    const fs::path music = ResFolder::file(Show::musicName);
    std::error_code ignored;
    if (!fs::exists(music, ignored)) {
        sf::err() << "Cannot make the video: " << pathText(music) << " is missing." << std::endl;
        return 1;
    }
    if (!canWrite(partial))
        return 1;

    const sf::Vector2u size = sizeOr1080p(requestedSize);
    const std::unique_ptr<OfflineShow> made = OfflineShow::create(size, fps);
    if (made == nullptr) {
        fs::remove(partial, ignored);
        return 1;
    }
    OfflineShow& show = *made;
    const long frames = show.getFrameCount();
    const EncoderPlan plan = encoderPlan(format, size, fps, frames, music, partial);
    const ScratchFiles scratch(plan.scratch);
    std::string why;
    Progress progress(frames);
    // The converter has said why, if it cannot be made.
    const std::unique_ptr<YuvConverter> converter = YuvConverter::create(size);
    std::unique_ptr<FrameWriter> writer;
    if (converter == nullptr)
        why = "the frames cannot be converted";
    else
        writer = FrameWriter::start(plan.render, why);
    if (writer != nullptr && !encodeFrames(show, *converter, *writer, 0, frames, [&](long done) { progress.show(done); })) {
        why = writer->getError();
        if (why.empty())
            why = "a frame could not be read back";
    }
    for (std::size_t pass = 0; why.empty() && pass < plan.afterwards.size(); ++pass) {
        std::cout << "capture: encoding, pass " << pass + 1 << " of " << plan.afterwards.size() << std::endl;
        const std::unique_ptr<ProgramPipe> encoder = ProgramPipe::start(plan.afterwards[pass], why);
        if (encoder != nullptr && !encoder->close())
            why = encoder->getError();
    }
    if (why.empty() && !encoderWrote(partial))
        why = "ffmpeg ended well but wrote nothing to " + pathText(partial);
    if (!why.empty()) {
        sf::err() << "\nCannot make the video " << pathText(path) << ": " << why << "." << std::endl;
        fs::remove(partial, ignored);
        return 1;
    }
    if (!finishFile(partial, path))
        return 1;
    std::cout << "capture: " << pathText(path) << ", " << frames << " frames at " << size.x << " x " << size.y << ", "
              << fps << " fps, in " << minutesAndSeconds(progress.secondsSoFar()) << " ("
              << decimal(progress.secondsSoFar() * 1000. / static_cast<double>(frames), 1) << " ms a frame)"
              << std::endl;
    return 0;
}

int captureStills(const std::string& directoryName, const std::vector<float>& times, sf::Vector2u size, unsigned fps)
{
    const fs::path directory = fs::u8path(directoryName);
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        sf::err() << "Cannot make the directory " << pathText(directory) << ": " << error.message() << "." << std::endl;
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
            std::string why;
            if (!writePngFile(picture, partial, why)) {
                sf::err() << "Cannot write the still " << pathText(path) << ": " << why << "." << std::endl;
                fs::remove(partial, error);
                return 1;
            }
            if (!finishFile(partial, path))
                return 1;
            std::cout << "capture: " << pathText(path) << std::endl;
        }
    }
    return 0;
}
