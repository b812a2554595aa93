// The frame benchmark: measures the show offscreen, without a display, and
// prints a table: per scene the median and 99th-percentile frame time split
// into update (CPU) and draw (until the GL has finished), beside two
// baselines taken on the same frames (a frame that only clears, and a bare
// frame: the clears and a replay of the scene's draw calls on the same
// buffers, with no update and no state change beyond binding what each draw
// call reads); per scene the fragments its draw shades per pixel of the
// frame and the share of their samples that pass discard and the depth
// test; whether each scene's frame, median and 99th percentile, holds the
// budget of one frame at 60 Hz, and the processor time its draw takes over
// all threads; per scene its frames again, split into those whose draw drew
// and those that only showed a picture the scene kept (Scene0 between its
// beats); the time a captured frame takes beside a live one and beside each
// of its stages run alone; and the start-up time. Run from a folder that
// holds Res/.
//
// The replay and the fragment count draw a measured frame again: a scene
// that keeps its picture then only shows what it kept.
//
// The replay reads the draw calls back by swapping the GL loader's entry
// points for a moment, which is why this is a program of its own: nothing
// of it is in the shipped one.

#include "capture/Capture.hpp"
#include "capture/EncoderPlan.hpp"
#include "capture/FrameWriter.hpp"
#include "capture/OfflineShow.hpp"
#include "capture/YuvConverter.hpp"
#include "ddd/PixelBuffer3D.hpp"
#include "facts/CanvasShape.hpp"
#include "facts/ShowTimes.hpp"
#include "platform/ProcessClock.hpp"
#include "scenes/ResFolder.hpp"
#include "show/Schedule.hpp"
#include "show/Show.hpp"

#include <glad/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Seconds = std::chrono::duration<double>;

const sf::Vector2u benchSize{Canvas::widthUnits, Canvas::heightUnits};
constexpr unsigned benchFps = 60;
// What a frame may take at the show's frame rate.
constexpr double budgetMs = 1000. / benchFps;
// Every fourth frame of a two-second stretch is measured; the others only
// move the scenes on.
constexpr long measuredEvery = 4;
constexpr float stretchSeconds = 2.f;

struct Stretch {
    const char* scene;
    float from; // music seconds
    float to;
    // Whether live and captured frames are compared right after it.
    bool thenCapture = false;
};

// A busy stretch of each scene: the last beats of the picture, the field
// risen, the whole morph, the logo mid-zoom, the text breaking into waves.
const Stretch stretches[] = {
    {"Scene0", 3.5f, 3.5f + stretchSeconds}, {"Scene1", 21.f, 21.f + stretchSeconds},
    {"Scene1_5", 30.f, 30.f + 0.99f},        {"Scene2", 40.f, 40.f + stretchSeconds, true},
    {"Scene3", 57.f, 57.f + stretchSeconds},
};
// Live frames timed against the capture.
constexpr long comparedFrames = benchFps;
// Frames of each run through the encoder: enough that filling and draining
// its threads' frames is a small part of the run.
constexpr long capturedFrames = 2 * benchFps;

// A GL draw call as the draw path issued it, with the program and the
// buffers and attribute layout it drew from.
struct RecordedDraw {
    struct Attribute {
        GLuint index;
        GLint size;
        GLenum type;
        GLboolean normalized;
        GLsizei stride;
        const void* offset;
        GLuint buffer;
    };
    GLuint program;
    GLuint elementBuffer;
    std::vector<Attribute> attributes;
    GLenum mode;
    GLint first;
    GLsizei count;
    GLenum indexType;
    const void* indices;
    bool indexed;
};

std::vector<RecordedDraw>* recording = nullptr;
PFNGLDRAWARRAYSPROC realDrawArrays = nullptr;
PFNGLDRAWELEMENTSPROC realDrawElements = nullptr;

GLuint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return static_cast<GLuint>(value);
}

RecordedDraw currentState()
{
    RecordedDraw draw{};
    draw.program = integer(GL_CURRENT_PROGRAM);
    draw.elementBuffer = integer(GL_ELEMENT_ARRAY_BUFFER_BINDING);
    const GLuint slots = integer(GL_MAX_VERTEX_ATTRIBS);
    for (GLuint i = 0; i < slots; ++i) {
        GLint enabled = 0;
        glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        if (enabled == 0)
            continue;
        RecordedDraw::Attribute attribute{};
        attribute.index = i;
        GLint value = 0;
        glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_SIZE, &attribute.size);
        glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
        attribute.type = static_cast<GLenum>(value);
        glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &value);
        attribute.normalized = static_cast<GLboolean>(value);
        glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &value);
        attribute.stride = value;
        glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
        attribute.buffer = static_cast<GLuint>(value);
        void* offset = nullptr;
        glGetVertexAttribPointerv(i, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        attribute.offset = offset;
        draw.attributes.push_back(attribute);
    }
    return draw;
}

void GLAD_API_PTR recordDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    RecordedDraw draw = currentState();
    draw.mode = mode;
    draw.first = first;
    draw.count = count;
    recording->push_back(draw);
    realDrawArrays(mode, first, count);
}

void GLAD_API_PTR recordDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    RecordedDraw draw = currentState();
    draw.mode = mode;
    draw.count = count;
    draw.indexType = type;
    draw.indices = indices;
    draw.indexed = true;
    recording->push_back(draw);
    realDrawElements(mode, count, type, indices);
}

// The draw calls `drawFrame` issues, taken from the loader's entry points
// while it runs: the draw path itself stays as the show runs it.
template <typename DrawFrame>
std::vector<RecordedDraw> recordDraws(DrawFrame drawFrame)
{
    std::vector<RecordedDraw> draws;
    recording = &draws;
    realDrawArrays = glad_glDrawArrays;
    realDrawElements = glad_glDrawElements;
    glad_glDrawArrays = recordDrawArrays;
    glad_glDrawElements = recordDrawElements;
    drawFrame();
    glad_glDrawArrays = realDrawArrays;
    glad_glDrawElements = realDrawElements;
    recording = nullptr;
    return draws;
}

// Only what a draw call needs: its program, its buffers, its attributes.
void replay(const std::vector<RecordedDraw>& draws)
{
    for (const RecordedDraw& draw : draws) {
        glUseProgram(draw.program);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, draw.elementBuffer);
        for (const RecordedDraw::Attribute& attribute : draw.attributes) {
            glBindBuffer(GL_ARRAY_BUFFER, attribute.buffer);
            glEnableVertexAttribArray(attribute.index);
            glVertexAttribPointer(attribute.index, attribute.size, attribute.type, attribute.normalized,
                                  attribute.stride, attribute.offset);
        }
        if (draw.indexed)
            glDrawElements(draw.mode, draw.count, draw.indexType, draw.indices);
        else
            glDrawArrays(draw.mode, draw.first, draw.count);
        for (const RecordedDraw::Attribute& attribute : draw.attributes)
            glDisableVertexAttribArray(attribute.index);
    }
}

// GL_ARB_pipeline_statistics_query's count of fragment shader runs; the
// loader knows the core profile only.
constexpr GLenum fragmentShaderInvocations = 0x82F4;

bool hasExtension(const char* name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i))), name) == 0)
            return true;
    return false;
}

// How much fragment work one draw of a scene is, and how much of it can
// reach the picture.
struct FragmentCount {
    // Fragment shader runs per pixel of the frame.
    double perPixel = 0.;
    // Samples that passed discard and the depth test, as a share of the
    // samples the shaded fragments stood for.
    double kept = 0.;
    // The same samples per sample of the frame: how often each is written.
    // A GL that tests depth before shading but counts the fragments it
    // rasterised (llvmpipe) shows the work a depth test saves here only.
    double keptPerSample = 0.;
};

template <typename DrawFrame>
FragmentCount countFragments(sf::Vector2u size, int samples, DrawFrame drawFrame)
{
    GLuint queries[2] = {};
    glGenQueries(2, queries);
    glBeginQuery(fragmentShaderInvocations, queries[0]);
    glBeginQuery(GL_SAMPLES_PASSED, queries[1]);
    drawFrame();
    glEndQuery(GL_SAMPLES_PASSED);
    glEndQuery(fragmentShaderInvocations);
    GLuint64 shaded = 0;
    GLuint64 passed = 0;
    glGetQueryObjectui64v(queries[0], GL_QUERY_RESULT, &shaded);
    glGetQueryObjectui64v(queries[1], GL_QUERY_RESULT, &passed);
    glDeleteQueries(2, queries);
    FragmentCount count;
    count.perPixel = static_cast<double>(shaded) / (static_cast<double>(size.x) * size.y);
    count.keptPerSample = static_cast<double>(passed) / (static_cast<double>(size.x) * size.y * std::max(samples, 1));
    if (shaded > 0)
        count.kept = static_cast<double>(passed) / (static_cast<double>(shaded) * std::max(samples, 1));
    return count;
}

template <typename Work>
double millisecondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return Seconds(std::chrono::steady_clock::now() - start).count() * 1000.;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

std::string figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, value < 10. ? "%.2f" : "%.1f", value);
    return text;
}

// The processor time of the whole process, every thread of the rasteriser
// included: on a machine shared with other work, the work a draw costs
// rather than how long it waited for a core.
double processorMilliseconds()
{
    return static_cast<double>(std::clock()) * 1000. / CLOCKS_PER_SEC;
}

struct Samples {
    std::vector<double> update, draw, drawProcessor, frame, clear, bare;
    // The frames again, by what the scene's draw did.
    std::vector<double> drawnAnew, keptShown;
};

std::string budgetHeld(double ms)
{
    return ms <= budgetMs ? "holds" : "over";
}

// How a stretch's frames compared with their bare draw and with the budget.
struct StretchVerdict {
    bool nearBare = false; // frame at most 1.1 x the bare draw (medians)
    bool inBudget = false; // the 99th-percentile frame within budgetMs
};

// How many of `frames` there are, and their median / 99th percentile.
std::string countAndPair(const std::vector<double>& frames)
{
    if (frames.empty())
        return "0 | –";
    return std::to_string(frames.size()) + " | " + figure(percentile(frames, 0.5)) + " / " +
           figure(percentile(frames, 0.99));
}

// Times every measuredEvery-th frame of `stretch` (running the frames
// between undrawn, from `next` on) and prints its row of the table; its row
// of frames by what the draw did goes into `drawKinds`. Where the GL counts
// fragment shader runs, the stretch's first measured frame is counted into
// `fragments`.
StretchVerdict measureStretch(OfflineShow& show, const Stretch& stretch, long& next,
                              std::vector<std::string>* fragments, std::vector<std::string>& drawKinds)
{
    Show& played = show.getShow();
    DDD::OffscreenTarget3D& target = show.getTarget();
    const long first = show.frameAt(stretch.from);
    const long last = show.frameAt(stretch.to);
    // The frame before the stretch is drawn, so that a scene that keeps its
    // picture starts the stretch with what it keeps in a show played live.
    for (; next < first; ++next)
        show.runFrame(next, next + 1 == first ? FrameDrawing::Drawn : FrameDrawing::Undrawn);
    Samples samples;
    for (; next <= last; ++next) {
        if ((next - first) % measuredEvery != 0) {
            show.runFrame(next, FrameDrawing::Undrawn);
            continue;
        }
        const float music = frameTime(next, benchFps).asSeconds() - ShowTimes::leadIn;
        DDD::TimeSource::useManual(frameTime(next, benchFps));
        glFinish();
        const ActiveScene scene = sceneAt(music);
        const double update = millisecondsOf([&] { played.update(scene, music); });
        const double processorBefore = processorMilliseconds();
        SceneDraw drawn = SceneDraw::Anew;
        const double draw = millisecondsOf([&] {
            drawn = played.draw(scene);
            glFinish();
        });
        samples.drawProcessor.push_back(processorMilliseconds() - processorBefore);
        // Recorded each frame: a scene may draw another count, or upload
        // other vertices into the same buffer, from one frame to the next.
        const std::vector<RecordedDraw> draws = recordDraws([&] { played.draw(scene); });
        if (next == first && fragments != nullptr) {
            const FragmentCount count =
                countFragments(target.getSize(), target.getSamples(), [&] { played.draw(scene); });
            fragments->push_back("| " + std::string(stretch.scene) + " | " + figure(count.perPixel) + " | " +
                                 figure(count.kept * 100.) + " % | " + figure(count.keptPerSample) + " |");
        }
        glFinish();
        samples.update.push_back(update);
        samples.draw.push_back(draw);
        samples.frame.push_back(update + draw);
        (drawn == SceneDraw::Anew ? samples.drawnAnew : samples.keptShown).push_back(update + draw);
        samples.clear.push_back(millisecondsOf([&] {
            target.clear(DDD::Color3D(0.f, 0.f, 0.f, 1.f));
            target.clearDepth();
            glFinish();
        }));
        samples.bare.push_back(millisecondsOf([&] {
            target.clear(DDD::Color3D(0.f, 0.f, 0.f, 1.f));
            target.clearDepth();
            replay(draws);
            glFinish();
        }));
    }
    const double ratio = percentile(samples.frame, 0.5) / percentile(samples.bare, 0.5);
    const auto pair = [](const std::vector<double>& values) {
        return figure(percentile(values, 0.5)) + " / " + figure(percentile(values, 0.99));
    };
    std::cout << "| " << stretch.scene << " | " << figure(stretch.from) << "–" << figure(stretch.to) << " | "
              << pair(samples.update) << " | " << pair(samples.draw) << " | " << pair(samples.frame) << " | "
              << pair(samples.clear) << " | " << pair(samples.bare) << " | " << figure(ratio) << " | "
              << budgetHeld(percentile(samples.frame, 0.5)) << " / " << budgetHeld(percentile(samples.frame, 0.99))
              << " | " << pair(samples.drawProcessor) << " |\n";
    drawKinds.push_back("| " + std::string(stretch.scene) + " | " + countAndPair(samples.drawnAnew) + " | " +
                        countAndPair(samples.keptShown) + " |");
    return {ratio <= 1.1, percentile(samples.frame, 0.99) <= budgetMs};
}

// What a captured frame costs beside a live one and beside its stages, each
// run alone (ms a frame).
struct CaptureCost {
    // The draw: update and draw until finished.
    double live = 0.;
    // The last frame resolved, converted and read back, again and again;
    // and only resolved.
    double conversion = 0.;
    double resolve = 0.;
    // ffmpeg with the capture's settings fed video frames from memory.
    double encoderAlone = 0.;
    // The GL's side of a capture, the draw and the conversion and read-back
    // one after the other on the same GL: frames drawn, converted, read back
    // and piped into a program that throws them away.
    double glSide = 0.;
    // The whole capture, its stages side by side.
    double captured = 0.;
    // Why the capture could not be measured; empty when it was.
    std::string why;
};

// The encoder's run of a standard video of `frames` frames.
std::vector<std::string> encoder(sf::Vector2u size, long frames, const std::filesystem::path& video)
{
    return encoderPlan(VideoFormat::Standard, size, benchFps, frames, ResFolder::file(Show::musicName), video).render;
}

// A program that reads the frames and does nothing with them.
const std::vector<std::string> discarder{"sh", "-c", "exec cat > /dev/null"};

// The video frames of the next `count` frames of `show`, converted on the
// GL side and copied out, for the encoder to be fed from memory.
std::vector<std::vector<std::uint8_t>> videoFrames(OfflineShow& show, YuvConverter& converter, long& next, long count)
{
    DDD::PixelBuffer3D buffer(converter.getFrameBytes());
    std::vector<std::vector<std::uint8_t>> frames;
    for (const long end = next + count; next < end; ++next) {
        show.runFrame(next, FrameDrawing::Drawn);
        converter.convert(show.getTarget(), next);
        converter.readBack(next, buffer);
        const std::uint8_t* bytes = buffer.map();
        if (bytes == nullptr)
            break;
        frames.emplace_back(bytes, bytes + buffer.getSize());
        buffer.unmap();
    }
    return frames;
}

// capturedFrames frames from `next` through encodeFrames into `command`
// (ms a frame, from starting the program to its end).
double encodedFrames(OfflineShow& show, YuvConverter& converter, const std::vector<std::string>& command, long& next,
                     std::string& why)
{
    const double milliseconds = millisecondsOf([&] {
        const std::unique_ptr<FrameWriter> writer = FrameWriter::start(command, why);
        const auto fed = [](long) {};
        if (writer != nullptr)
            encodeFrames(show, converter, *writer, next, next + capturedFrames, fed, why);
    });
    next += capturedFrames;
    return milliseconds / capturedFrames;
}

// comparedFrames live frames (update and draw until finished) from `next`;
// then capturedFrames that follow captured (drawn, converted, read back and
// encoded), as many after those through the GL's side alone, and the
// encoder alone fed the video frames of as many after those, from memory;
// then the last frame converted and resolved again and again.
CaptureCost compareCapture(OfflineShow& show, long& next)
{
    CaptureCost cost;
    cost.live = millisecondsOf([&] {
                    for (const long end = next + comparedFrames; next < end; ++next) {
                        show.runFrame(next, FrameDrawing::Drawn);
                        glFinish();
                    }
                }) /
                comparedFrames;
    const sf::Vector2u size = show.getTarget().getSize();
    const std::unique_ptr<YuvConverter> converter = YuvConverter::create(size);
    if (converter == nullptr) {
        cost.why = "the frames cannot be converted";
        return cost;
    }
    const std::filesystem::path video = std::filesystem::current_path() / "frame-bench.mp4";
    cost.captured = encodedFrames(show, *converter, encoder(size, capturedFrames, video), next, cost.why);
    cost.glSide = encodedFrames(show, *converter, discarder, next, cost.why);

    const std::vector<std::vector<std::uint8_t>> frames = videoFrames(show, *converter, next, capturedFrames);
    cost.encoderAlone = millisecondsOf([&] {
                            const std::unique_ptr<FrameWriter> writer =
                                FrameWriter::start(encoder(size, capturedFrames, video), cost.why);
                            if (writer == nullptr)
                                return;
                            for (const std::vector<std::uint8_t>& frame : frames)
                                writer->submit(frame.data(), frame.size());
                            writer->finish(cost.why);
                        }) /
                        capturedFrames;
    std::filesystem::remove(video);

    DDD::PixelBuffer3D buffer(converter->getFrameBytes());
    cost.conversion = millisecondsOf([&] {
                          for (long frame = 0; frame < comparedFrames; ++frame) {
                              converter->convert(show.getTarget(), frame);
                              converter->readBack(frame, buffer);
                              if (buffer.map() == nullptr)
                                  break;
                              buffer.unmap();
                          }
                      }) /
                      comparedFrames;
    cost.resolve = millisecondsOf([&] {
                       for (long frame = 0; frame < comparedFrames; ++frame) {
                           show.getTarget().resolve();
                           glFinish();
                       }
                   }) /
                   comparedFrames;
    return cost;
}

std::string goal(bool met)
{
    return met ? "met" : "not met";
}

void printCaptureCost(const CaptureCost& cost)
{
    std::cout << "\ncapture, after the Scene2 stretch (ms a frame): each stage alone, then the capture with its stages "
                 "side by side\n\n| stage | ms |\n|---|---|\n"
              << "| draw: a live frame (update and draw until finished, mean of " << comparedFrames << " frames) | "
              << figure(cost.live) << " |\n";
    if (!cost.why.empty()) {
        std::cout << "\ncaptured frame: not measured, " << cost.why << "\n";
        return;
    }
    struct Stage {
        const char* name;
        double milliseconds;
    };
    const Stage stages[] = {
        {"draw", cost.live}, {"resolve, conversion and read-back", cost.conversion}, {"encoder", cost.encoderAlone}};
    const Stage slowest = *std::max_element(std::begin(stages), std::end(stages), [](const Stage& a, const Stage& b) {
        return a.milliseconds < b.milliseconds;
    });
    std::cout << "| resolve, conversion and read-back of a drawn frame (again and again) | " << figure(cost.conversion)
              << " |\n"
              << "| of which the resolve of its samples | " << figure(cost.resolve) << " |\n"
              << "| encoder: ffmpeg with the capture's settings fed the video frames of " << capturedFrames
              << " frames from memory | " << figure(cost.encoderAlone) << " |\n"
              << "| the GL's side: drawn, converted, read back and piped into a program that discards them, "
              << capturedFrames << " frames | " << figure(cost.glSide) << " |\n"
              << "| captured: all three side by side, " << capturedFrames << " frames | " << figure(cost.captured)
              << " |\n\n"
              << "slowest stage alone: " << slowest.name << ", " << figure(slowest.milliseconds)
              << " ms; captured = " << figure(cost.captured / slowest.milliseconds) << " x the slowest stage, "
              << figure(cost.captured / (cost.live + cost.conversion)) << " x draw and conversion together, "
              << figure(cost.captured / cost.glSide) << " x the GL's side\n"
              << "captured = " << figure(cost.captured / cost.live)
              << " x live (goal <= 2.0: " << goal(cost.captured <= 2. * cost.live) << ")\n";
}

} // namespace

int main(int argc, char**)
{
    if (argc > 1) {
        std::cerr << "usage: frame_bench   (from a folder that holds Res/; takes no options)" << std::endl;
        return 2;
    }
    const double toMain = static_cast<double>(timeSinceProcessStart().asSeconds());
    const std::unique_ptr<OfflineShow> made = OfflineShow::create(benchSize, benchFps);
    if (made == nullptr)
        return 1;
    OfflineShow& show = *made;
    const double startUp = static_cast<double>(timeSinceProcessStart().asSeconds());
    std::cout << "frame_bench: " << benchSize.x << " x " << benchSize.y << ", " << show.getTarget().getSamples()
              << "x multisampling, headless GL: " << reinterpret_cast<const char*>(glGetString(GL_RENDERER)) << "\n"
              << "times in ms, median / 99th percentile of "
              << static_cast<long>(stretchSeconds * benchFps) / measuredEvery << " frames per scene (every "
              << measuredEvery << "th frame of a stretch)\n\n"
              << "| scene | music s | update | draw | frame | clear only | bare draw | frame / bare draw |"
              << " frame within " << figure(budgetMs) << " ms, median / p99 | draw, processor time of all threads |\n"
              << "|---|---|---|---|---|---|---|---|---|---|\n";

    long next = 0;
    bool within = true;
    bool inBudget = true;
    CaptureCost cost;
    std::vector<std::string> fragments;
    std::vector<std::string> drawKinds;
    const bool countable = hasExtension("GL_ARB_pipeline_statistics_query");
    for (const Stretch& stretch : stretches) {
        const StretchVerdict verdict = measureStretch(show, stretch, next, countable ? &fragments : nullptr, drawKinds);
        within = verdict.nearBare && within;
        inBudget = verdict.inBudget && inBudget;
        if (stretch.thenCapture)
            cost = compareCapture(show, next);
    }
    std::cout << "\nframes by what the scene's draw did: drew (all of its picture, or what is new in it), or only "
                 "showed a picture it kept (frames, then frame median / p99)\n\n| scene | drawn | drawn: frame | "
                 "only the kept picture shown | kept: frame |\n|---|---|---|---|---|\n";
    for (const std::string& row : drawKinds)
        std::cout << row << "\n";
    if (countable) {
        std::cout << "\nfragments of a scene's draw (its stretch's first measured frame, drawn again; "
                     "GL_ARB_pipeline_statistics_query "
                     "fragment shader runs, and GL_SAMPLES_PASSED for the samples that pass discard and the depth "
                     "test)\n\n| scene | fragments shaded per pixel | samples kept | kept per sample of the frame "
                     "|\n|---|---|---|---|\n";
        for (const std::string& row : fragments)
            std::cout << row << "\n";
    } else {
        std::cout << "\nfragments: not counted, the GL has no GL_ARB_pipeline_statistics_query\n";
    }
    printCaptureCost(cost);
    std::cout << "every scene frame <= 1.1 x its bare draw: " << goal(within) << "\n"
              << "every scene's 99th-percentile frame <= " << figure(budgetMs) << " ms: " << goal(inBudget) << "\n"
              << "start-up (process start to all scenes built): " << figure(startUp * 1000.)
              << " ms (goal <= 1000: " << goal(startUp <= 1.) << "), of which " << figure(toMain * 1000.)
              << " ms before main()" << std::endl;
    return 0;
}
