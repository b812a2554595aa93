#include "capture/Capture.hpp"

#include "capture/CaptureProgress.hpp"
#include "capture/FrameWriter.hpp"
#include "capture/OfflineShow.hpp"
#include "capture/PngFile.hpp"
#include "capture/UnfinishedFiles.hpp"
#include "ddd/FileInput.hpp"
#include "ddd/PixelBuffer3D.hpp"
#include "facts/CanvasShape.hpp"
#include "platform/ProgramPipe.hpp"
#include "scenes/ResFolder.hpp"
#include "show/Show.hpp"

#include <SFML/System/Err.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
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
    // Only the width is tested: 0 selects the default whatever the height is.
    return size.x != 0 ? size : captureSize;
}

using DDD::pathText;

std::string decimal(double value, int digits)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.*f", digits, value);
    return text.data();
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
                  const std::function<void(long)>& fed, std::string& why)
{
    // Three stages side by side: while the GL draws and converts frame k,
    // frame k - 1 is read back out of the converter's planes into its slot
    // of the ring, and the writer's thread feeds the frames up to k - 2 to
    // the encoder from their slots. A frame is mapped two steps after it was
    // drawn, so that the copy of it has finished by then and mapping does
    // not wait for the frame after it. The ring holds the two frames the GL
    // is copying and three the writer may be behind; a slot is read back
    // into again only once the frame in it is written.
    constexpr long ringFrames = 5;
    constexpr long readBackLag = 1;
    constexpr long mapLag = 2;
    const std::size_t bytes = converter.getFrameBytes();
    std::vector<std::unique_ptr<DDD::PixelBuffer3D>> ring;
    for (long i = 0; i < ringFrames; ++i)
        ring.push_back(std::make_unique<DDD::PixelBuffer3D>(bytes));
    const auto slot = [&ring](long frame) -> DDD::PixelBuffer3D& {
        return *ring[static_cast<std::size_t>(frame % ringFrames)];
    };
    const long count = end - first;
    const auto inShow = [count](long frame) { return frame >= 0 && frame < count; };
    bool fedAll = true;
    for (long step = 0; fedAll && step < count + mapLag; ++step) {
        if (inShow(step)) {
            show.runFrame(first + step, FrameDrawing::Drawn);
            converter.convert(show.getTarget(), step);
        }
        const long copied = step - readBackLag;
        if (inShow(copied)) {
            if (copied >= ringFrames && !writer.waitUntilWritten(copied - ringFrames + 1)) {
                fedAll = false;
                break;
            }
            slot(copied).unmap();
            converter.readBack(copied, slot(copied));
        }
        const long mapped = step - mapLag;
        if (inShow(mapped)) {
            const std::uint8_t* written = slot(mapped).map();
            fedAll = written != nullptr;
            if (fedAll) {
                writer.submit(written, bytes);
                fed(mapped + 1);
            }
        }
    }
    // The writer reads from the ring: it is done with it before the ring goes.
    const bool finished = writer.finish(why);
    // Frames stop coming without the writer's failure only when one could
    // not be read back.
    if (finished && !fedAll)
        why = "a frame could not be read back";
    return fedAll && finished;
}

int captureVideo(const std::string& pathName, sf::Vector2u requestedSize, unsigned fps, VideoFormat format)
{
    const fs::path path = fs::u8path(pathName);
    const fs::path music = ResFolder::file(Show::musicName);
    std::error_code ignored;
    if (!fs::exists(music, ignored)) {
        sf::err() << "Cannot make the video: " << pathText(music) << " is missing." << std::endl;
        return 1;
    }
    // Declared before the show and the writer, so it is destroyed after them and outlives their
    // use of the files.
    UnfinishedFiles unfinished;
    if (!unfinished.probe(path))
        return 1;
    const fs::path partial = unfinished.partial(path);

    const sf::Vector2u size = sizeOr1080p(requestedSize);
    // The show and the converter say why, if they cannot be made.
    const std::unique_ptr<OfflineShow> made = OfflineShow::create(size, fps);
    if (made == nullptr)
        return 1;
    OfflineShow& show = *made;
    const long frames = show.getFrameCount();
    const EncoderPlan plan = encoderPlan(format, size, fps, frames, music, partial);
    // Registered before an encoder runs, so that the intermediate files are known even if the
    // first run fails.
    unfinished.addScratch(plan.scratch);
    CaptureProgress progress(frames);
    const std::unique_ptr<YuvConverter> converter = YuvConverter::create(size);
    if (converter == nullptr)
        return 1;
    std::string why;
    const std::unique_ptr<FrameWriter> writer = FrameWriter::start(plan.render, why);
    const auto fed = [&progress](long done) { progress.show(done); };
    bool encoded = writer != nullptr && encodeFrames(show, *converter, *writer, 0, frames, fed, why);
    // The standard format has no further passes and skips this loop. The party format has two, and
    // the second is not started if the first fails.
    for (std::size_t pass = 0; encoded && pass < plan.afterwards.size(); ++pass) {
        std::cout << "capture: encoding, pass " << pass + 1 << " of " << plan.afterwards.size() << std::endl;
        const std::unique_ptr<ProgramPipe> encoder = ProgramPipe::start(plan.afterwards[pass], why);
        encoded = encoder != nullptr && encoder->close(why);
    }
    if (encoded && !encoderWrote(partial)) {
        why = "ffmpeg ended well but wrote nothing to " + pathText(partial);
        encoded = false;
    }
    if (!encoded) {
        // The leading line break moves off the progress line, which has none of its own until all
        // frames are done.
        sf::err() << "\nCannot make the video " << pathText(path) << ": " << why << "." << std::endl;
        return 1;
    }
    if (!unfinished.finish(path))
        return 1;
    // The time counts from the creation of progress and includes the later passes: 3600 frames in
    // 90 s read as 25.0 ms a frame.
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

    UnfinishedFiles unfinished;
    // Sorted by frame, with duplicates kept: two close times may fall on one frame, and both are
    // then written from the same picture.
    std::multimap<long, float> stills;
    for (float seconds : times)
        stills.emplace(show.frameAt(seconds), seconds);
    const long last = stills.rbegin()->first;
    for (long index = 0; index <= last; ++index) {
        const auto [first, end] = stills.equal_range(index);
        // Frames that no still needs are run as well, only undrawn, so that the show reaches a
        // wanted frame through all the steps before it.
        show.runFrame(index, first != end ? FrameDrawing::Drawn : FrameDrawing::Undrawn);
        if (first == end)
            continue;
        const sf::Image picture = show.getTarget().capture();
        for (auto still = first; still != end; ++still) {
            const std::string seconds = decimal(still->second, 3);
            // The added zero makes names sort by time below 100 s: 5.5 gives "05.500.png" and
            // 12.25 gives "12.250.png".
            const fs::path path = directory / ((seconds.size() < 6 ? "0" : "") + seconds + ".png");
            std::string why;
            if (!writePngFile(picture, unfinished.partial(path), why)) {
                sf::err() << "Cannot write the still " << pathText(path) << ": " << why << "." << std::endl;
                return 1;
            }
            if (!unfinished.finish(path))
                return 1;
            std::cout << "capture: " << pathText(path) << std::endl;
        }
    }
    return 0;
}
