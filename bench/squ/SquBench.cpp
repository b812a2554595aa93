/*
 * Times three uses of squ pictures: reading them into vertices, reading them into transformables
 * and colours, and updating a scene built from two of them. The input comes from picture(), which
 * depends only on its count and seed, so each run works on the same bytes. The two readers take
 * those bytes from memory and time no file access. The scene opens its pictures by relative path,
 * so morphFrame() writes them to a temporary folder first, outside the timed loop.
 */
#include "scenes/Scene1_5.hpp"
#include "scenes/SquReader.hpp"
#include "support/SquBytes.hpp"

#include "ddd/Clock.hpp"
#include "ddd/OffscreenTarget3D.hpp"
#include "ddd/VertexArray3D.hpp"
#include "facts/CanvasShape.hpp"
#include "facts/SquFormat.hpp"
#include "platform/HeadlessContext.hpp"

#include <SFML/System/MemoryInputStream.hpp>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A flags-0 picture of `count` squares spread over the canvas.
std::string picture(int count, int seed)
{
    std::string bytes = squbytes::header(static_cast<std::uint32_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        // Stepping by 7919 puts neighbouring squares far apart yet repeatably: with seed 1,
        // squares 0, 1 and 2 get k = 1, 7920 and 15839, so the first argument below becomes 9, 128
        // and 47.
        const int k = i * 7919 + seed;
        bytes += squbytes::fullRecord(8 + k % 200, k % SquFormat::rotationSteps, k % Canvas::widthUnits,
                                      (k / 3) % Canvas::heightUnits,
                                      squbytes::rgb(static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k >> 3),
                                                    static_cast<std::uint8_t>(k >> 6)));
    }
    return bytes;
}

void readVertices(benchmark::State& state)
{
    const std::string bytes = picture(static_cast<int>(state.range(0)), 1);
    // Kept across iterations so that its storage can be reused, whereas readTransformables()
    // builds and frees its vectors inside the timed loop.
    std::vector<DDD::Vertex3D> vertices;
    for (auto _ : state) {
        // Reading moves the stream's position, so each iteration needs a new one starting at byte
        // 0. It doesn't own the bytes, which must outlive it.
        sf::MemoryInputStream stream(bytes.data(), bytes.size());
        readSquVertices(stream, vertices);
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(readVertices)->Arg(1500)->Arg(maxSquSquares);

void readTransformables(benchmark::State& state)
{
    const std::string bytes = picture(static_cast<int>(state.range(0)), 1);
    for (auto _ : state) {
        sf::MemoryInputStream stream(bytes.data(), bytes.size());
        std::vector<sf::Transformable> transformables;
        std::vector<DDD::Color3D> colours;
        loadSquTransformables(stream, transformables, colours);
        benchmark::DoNotOptimize(transformables.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(readTransformables)->Arg(1500)->Arg(maxSquSquares);

// One frame of the morph: every square recomputed and the buffer uploaded.
void morphFrame(benchmark::State& state)
{
    // Declared first, so destroyed last: the vertex array, target and scene below still have their
    // context when they go.
    const std::unique_ptr<HeadlessContext> context = HeadlessContext::create();
    if (context == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    DDD::VertexArray3D vertexArray;
    vertexArray.bind();
    const std::unique_ptr<DDD::OffscreenTarget3D> target =
        DDD::OffscreenTarget3D::create({Canvas::widthUnits, Canvas::heightUnits});
    if (target == nullptr) {
        state.SkipWithError("no 1080p offscreen target");
        return;
    }

    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("zolke-squ-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory / "Res");
    std::filesystem::current_path(directory);
    const int count = static_cast<int>(state.range(0));
    squbytes::writeFile("Res/scene1.squ", picture(count, 1));
    squbytes::writeFile("Res/scene2.squ", picture(count, 2));
    const std::unique_ptr<Scene1_5> scene = Scene1_5::create(*target);
    // Done before the null check, so the early return also leaves the process in its old directory
    // and no temporary folder behind.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(directory);
    if (scene == nullptr) {
        state.SkipWithError("the pictures could not be opened");
        return;
    }

    for (auto _ : state)
        scene->update();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(morphFrame)->Arg(1500)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace
