// The floor under a software-drawn frame at 1080x1920: only copying the changed regions of a played frame
// (balls falling, a "+N" rising: about 130k pixels in a handful of narrow boxes) from a whole-window still
// picture into the window, with both out of the caches as they are between two frames of a game that
// also draws, presents and sleeps. Nothing a frame draws over the regions is counted, so a frame that
// changes this much cannot cost less than this, whatever else is made cheaper.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

struct Box
{
    int x, y, w, h;
};

// A frame of play: five balls falling in their columns and the score rising over the board.
constexpr Box kRegions[] = {
    {40, 520, 150, 175},  {205, 700, 150, 170}, {370, 610, 150, 180},
    {535, 840, 150, 165}, {700, 430, 150, 175}, {420, 1020, 220, 120},
};

void CopiesAPlayedFramesRegionsFromAColdStillPicture(benchmark::State& state)
{
    std::vector<std::uint32_t> still(static_cast<std::size_t>(kWidth) * kHeight, 0xFF203040u);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(kWidth) * kHeight, 0xFF000000u);
    // Larger than the last-level cache: walking it between frames leaves both pictures in memory only.
    std::vector<std::uint32_t> elsewhere(std::size_t{48} * 1024 * 1024 / sizeof(std::uint32_t), 1u);
    long long pixels = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (std::uint32_t& word : elsewhere)
        {
            word += 1u;
        }
        benchmark::DoNotOptimize(elsewhere.data());
        state.ResumeTiming();
        for (const Box& box : kRegions)
        {
            for (int y = box.y; y < box.y + box.h; ++y)
            {
                const std::size_t at = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(box.x);
                std::memcpy(&window[at], &still[at], static_cast<std::size_t>(box.w) * sizeof(std::uint32_t));
            }
            pixels += static_cast<long long>(box.w) * box.h;
        }
        benchmark::ClobberMemory();
    }
    state.counters["pixels_per_frame"] =
        static_cast<double>(pixels) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(CopiesAPlayedFramesRegionsFromAColdStillPicture)->Unit(benchmark::kMicrosecond);
