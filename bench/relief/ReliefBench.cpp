#include "ddd/Clock.hpp"
#include "platform/HeadlessContext.hpp"
#include "scenes/Scene1.hpp"
#include "scenes/Scene3.hpp"
#include "scenes/TileMap3D.hpp"

#include <SFML/System/Err.hpp>

#include <benchmark/benchmark.h>

#include <memory>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <vector>

namespace {

// Every allocation of the process, counted so the benchmarks can show that
// an update allocates nothing.
std::atomic<long long> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

// Allocations per iteration of the timed loop, as a benchmark counter.
class AllocationCount {
public:
    explicit AllocationCount(benchmark::State& state) : m_state(state), m_start(allocations.load()) {}
    ~AllocationCount()
    {
        m_state.counters["allocs_per_update"] =
            benchmark::Counter(static_cast<double>(allocations.load() - m_start), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_state;
    long long m_start;
};

constexpr std::size_t bytesPerTile = TileMap3D::bufferCount * TileMap3D::verticesPerTile * sizeof(DDD::Vertex3D);
// The field's five buffers plus the cube's 24 vertices.
constexpr std::size_t scene1Bytes = 60 * 60 * bytesPerTile + 24 * sizeof(DDD::Vertex3D);
constexpr std::size_t scene3Bytes = 300 * 35 * bytesPerTile;
const sf::Time frame = sf::microseconds(16667);

// The process's one context, made at the first call; null when the system
// gives none (the reason is on sf::err()).
const HeadlessContext* context()
{
    static const std::unique_ptr<HeadlessContext> instance = HeadlessContext::create();
    return instance.get();
}

// The scenes' content files are not needed here; keep SFML's complaints
// about them out of the report.
struct QuietErr {
    std::ostringstream sink;
    std::streambuf* previous = sf::err().rdbuf(sink.rdbuf());
    ~QuietErr() { sf::err().rdbuf(previous); }
};

void copyBytes(benchmark::State& state, std::size_t bytes)
{
    const std::vector<char> source(bytes, 1);
    std::vector<char> destination(bytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), bytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_Scene1UpdateAfter15s(benchmark::State& state)
{
    if (context() == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    QuietErr quiet;
    DDD::TimeSource::useManual();
    Scene1 scene;
    scene.update();
    DDD::TimeSource::advance(sf::seconds(15.f));
    {
        AllocationCount count(state);
        for (auto _ : state) {
            scene.update();
            DDD::TimeSource::advance(frame);
        }
    }
    DDD::TimeSource::useSteady();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * scene1Bytes));
}

void BM_Scene1BytesCopied(benchmark::State& state)
{
    copyBytes(state, scene1Bytes);
}

void BM_Scene3UpdateAfter6s(benchmark::State& state)
{
    if (context() == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    QuietErr quiet;
    DDD::TimeSource::useManual();
    Scene3 scene;
    scene.update();
    DDD::TimeSource::advance(sf::seconds(6.5f));
    {
        AllocationCount count(state);
        for (auto _ : state) {
            scene.update();
            DDD::TimeSource::advance(frame);
        }
    }
    DDD::TimeSource::useSteady();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * scene3Bytes));
}

void BM_Scene3BytesCopied(benchmark::State& state)
{
    copyBytes(state, scene3Bytes);
}

// The upload alone (five glBufferData of the whole map), to tell the patch
// loop's share of an update from the driver's.
void BM_TileMapUpload(benchmark::State& state)
{
    if (context() == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    TileMap3D map;
    map.setSize({static_cast<unsigned>(state.range(0)), static_cast<unsigned>(state.range(1))});
    map.build();
    for (auto _ : state)
        map.update();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * state.range(0) * state.range(1) *
                                                      static_cast<std::int64_t>(bytesPerTile)));
}

// The patch loop alone: every tile of a map set to a new height.
void BM_TileMapPatchAll(benchmark::State& state)
{
    if (context() == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const auto columns = static_cast<unsigned>(state.range(0));
    const auto rows = static_cast<unsigned>(state.range(1));
    TileMap3D map;
    map.setSize({columns, rows});
    map.build();
    float phase = 0.f;
    for (auto _ : state) {
        phase += 0.25f;
        for (unsigned x = 0; x < columns; ++x)
            for (unsigned y = 0; y < rows; ++y)
                map.setHeight(x, y, static_cast<float>((x * 7 + y * 3) % 11) + phase);
        benchmark::DoNotOptimize(map.getBuffer(0).vertices.data());
    }
}

} // namespace

BENCHMARK(BM_Scene1UpdateAfter15s)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene1BytesCopied)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene3UpdateAfter6s)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene3BytesCopied)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileMapUpload)->Args({60, 60})->Args({300, 35})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileMapPatchAll)->Args({60, 60})->Args({300, 35})->Unit(benchmark::kMicrosecond);
