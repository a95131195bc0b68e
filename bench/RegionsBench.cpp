// Finding what changed between two frames of play at 1080 x 1920, as the software window does before it
// draws: the commands matched up, their boxes, the boxes merged into regions. Two scenes of a 7 x 6
// board, clipped to its grid, under a top strip of captions: balls falling in to refill a column, and a
// chain collected (bursts growing and fading, sparks flying out, a "+N" rising, growing and fading,
// the column refilling). Alone (ChangedRegions) and with what a partial draw works out before it
// draws a pixel (the boxes of every command and the still layer's bookkeeping, no regions drawn).
//
//   ./build/release/bench/linkfall_bench --benchmark_filter=ChangedRegions

#include "engine/core/Rect.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/DrawBox.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kRows = 7;
constexpr int kColumns = 6;
// Frame t runs from 0 to 47, so the progress t / 48 stays below 1: the last picture is at 0.979,
// and the next one jumps back to 0.
constexpr int kFrames = 48; // of the animation before it repeats
constexpr float kCell = 160.0f;
constexpr float kBoardLeft = 60.0f;
constexpr float kBoardBottom = 340.0f;

enum class Play
{
    FallingBalls,
    ChainCollected,
};

enum class Work
{
    RegionsOnly,
    BeforeDrawing,
};

// Text commands hold the addresses of these strings, so a Scene must outlive the lists it builds.
// The benchmark declares it before its frames, which are therefore destroyed first.
struct Scene
{
    const std::string background = "background";
    const std::string panel = "panel";
    const std::string cell = "cell";
    const std::string ball = "ball";
    const std::string circle = "circle";
    const std::string plain;
    const std::string font = "DejaVuSans-Bold";
    const std::string level = "Level 12";
    const std::string moves = "Moves\n18";
    const std::string target = "Target\n40 / 60";
    const std::string gain = "+4";

    // Turns a centre into the corner that DrawBox takes: centre (140, 580) with side 130 gives the
    // corner (75, 515).
    static Engine::DrawCommand Centred(float x, float y, float side, Engine::Color color,
                                       const std::string* sprite)
    {
        return Support::DrawBox(x - side * 0.5f, y - side * 0.5f, side, side, color, sprite);
    }

    // The address of text goes into the command, so pass a string that lives as long as the list,
    // such as a member, and not a temporary.
    void AddText(Engine::DrawList& list, const std::string& text, Engine::Rect box, float size,
                 Engine::Color color) const
    {
        Engine::DrawCommand label = Support::DrawBox(box.x, box.y, box.width, box.height, color, nullptr);
        label.kind = Engine::DrawCommand::Kind::Text;
        label.text = &text;
        label.font = &font;
        label.fontSize = size;
        label.shadow = true;
        list.Add(label);
    }

    // Fast at first, then slowing: 0 gives 0, 0.5 gives 0.875 and 1 gives 1. Nothing is clamped
    // here, so callers keep t within 0 to 1.
    static float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }

    /** the picture at frame t of the scene */
    Engine::DrawList Frame(Play play, int t) const
    {
        const float at = static_cast<float>(t) / static_cast<float>(kFrames);
        Engine::DrawList list;
        list.Add(Support::DrawBox(0, 0, kWidth, kHeight, Engine::Color::White(), &background));
        Engine::DrawCommand strip =
            Support::DrawBox(30, 1540, 1020, 340, Engine::Color::Rgb(20, 24, 60, 200), &plain);
        strip.cornerRadius = 40.0f;
        list.Add(strip);
        AddText(list, level, {40, 1740, 1000, 120}, 96, Engine::Color::White());
        AddText(list, moves, {60, 1560, 440, 170}, 60, Engine::Color::White());
        AddText(list, target, {580, 1560, 440, 170}, 60, Engine::Color::Rgb(255, 220, 90));
        list.Add(Support::DrawBox(kBoardLeft - 20, kBoardBottom - 20, kCell * kColumns + 40,
                                  kCell * kRows + 40, Engine::Color::White(), &panel));
        // The clip lies 4 units inside the panel's edge: it spans 44 to 1036 across and 324 to
        // 1476 upwards, where the panel spans 40 to 1040 and 320 to 1480.
        const Engine::Rect grid{kBoardLeft - 16, kBoardBottom - 16, kCell * kColumns + 32,
                                kCell * kRows + 32};
        list.PushClip(grid);
        for (int row = 0; row < kRows; ++row)
        {
            for (int column = 0; column < kColumns; ++column)
            {
                list.Add(Support::DrawBox(kBoardLeft + kCell * static_cast<float>(column) + 6,
                                          kBoardBottom + kCell * static_cast<float>(row) + 6, kCell - 12,
                                          kCell - 12, Engine::Color::White().WithAlpha(0.25f), &cell));
            }
        }
        const Engine::Color colours[] = {Engine::Color::Rgb(230, 70, 80), Engine::Color::Rgb(80, 190, 90),
                                         Engine::Color::Rgb(70, 130, 230), Engine::Color::Rgb(240, 200, 60),
                                         Engine::Color::Rgb(170, 90, 210)};
        constexpr int kFalling = 2; // the column refilled
        // The fall takes two thirds of the animation: at * 1.5 reaches 1 at frame 32, and the
        // balls rest from there on. The drop is 640 at frame 0 and 80 at frame 16, where
        // EaseOut(0.5) leaves an eighth of the way.
        const float drop = kCell * 4.0f * (1.0f - EaseOut(std::min(1.0f, at * 1.5f)));
        for (int row = 0; row < kRows; ++row)
        {
            for (int column = 0; column < kColumns; ++column)
            {
                const float x = kBoardLeft + kCell * (static_cast<float>(column) + 0.5f);
                float y = kBoardBottom + kCell * (static_cast<float>(row) + 0.5f);
                // Rows 3 to 6 are the four refilled balls, which matches the drop of four cells;
                // the three below them stay still. At frame 0 the ball of row 3 is centred at 900
                // + 640 = 1540, so only its lowest unit is under the clip's top at 1476.
                if (column == kFalling && row >= 3)
                {
                    y += drop; // slides in from behind the grid's top edge
                }
                // One step across changes the index by 1 and one step up by 3, so neighbours never
                // share a colour. The index does not depend on t, so a ball keeps its colour while
                // it falls.
                list.Add(Centred(x, y, 130, colours[(row * 3 + column) % 5], &ball));
            }
        }
        // The effects come after the clip is lifted because they may leave the grid: the first
        // ball's burst grows to about 234 wide around x = 140 and so reaches x = 23, left of the
        // clip's edge at 44.
        list.PopClip();
        if (play == Play::ChainCollected)
        {
            // Four balls of a chain collected at once: a burst and six sparks each, then one "+4".
            const float fade = 1.0f - at;
            for (int ball = 0; ball < 4; ++ball)
            {
                const float x = kBoardLeft + kCell * (static_cast<float>(ball) + 0.5f);
                const float y = kBoardBottom + kCell * 1.5f;
                const float colour = static_cast<float>(ball % 5);
                const Engine::Color tint = colours[ball % 5];
                // The burst grows from 130 to nearly 234 while its alpha falls with the square of
                // fade, so it vanishes sooner than the sparks: at frame 24 its alpha is 0.25 and
                // theirs 0.5.
                list.Add(Centred(x, y, 130.0f * (1.0f + 0.8f * EaseOut(at)), tint.WithAlpha(fade * fade),
                                 &circle));
                for (int spark = 0; spark < 6; ++spark)
                {
                    // Six directions 60 degrees apart, turned by 10 degrees for each ball, so ball
                    // 1 sends its sparks at 10, 70, 130 degrees and so on.
                    const float radians =
                        (colour * 10.0f + 60.0f * static_cast<float>(spark)) * 3.14159265f / 180.0f;
                    // Even sparks fly up to 143 units and odd ones, which are white, up to about
                    // 100.
                    const float travel = 130.0f * 1.1f * (spark % 2 == 0 ? 1.0f : 0.7f) * EaseOut(at);
                    list.Add(Centred(x + std::cos(radians) * travel, y + std::sin(radians) * travel,
                                     26.0f * (1.0f - 0.7f * at),
                                     (spark % 2 == 0 ? tint : Engine::Color::White()).WithAlpha(fade),
                                     &circle));
                }
            }
            // The label reaches its full size at 0.3 of the animation, in frame 15. Its box and
            // font size share one scale, so the font grows from 50.4 to 84, a new text size in
            // each frame until then.
            const float grow = std::min(1.0f, at / 0.3f);
            const float scale = 0.6f + 0.4f * grow;
            const float rise = 130.0f * EaseOut(at);
            const float w = 84.0f * 4.0f * scale;
            const float h = 84.0f * 1.4f * scale;
            // Centred at x = 380, midway between the four bursts. The alpha holds at 1 up to frame
            // 24 and then falls in a straight line without a jump: 2 * (1 - 0.5) is still 1, and
            // frame 36 gives 0.5.
            AddText(
                list, gain,
                {kBoardLeft + kCell * 2.0f - w * 0.5f, kBoardBottom + kCell * 1.5f + rise - h * 0.5f, w, h},
                84.0f * scale, Engine::Color::White().WithAlpha(at < 0.5f ? 1.0f : 2.0f * (1.0f - at)));
        }
        return list;
    }
};

template <Play play, Work work> void FindsTheChangedRegions(benchmark::State& state)
{
    // Declared first and so destroyed last, after the drawer, the renderer and the surface made
    // below.
    Platform::SdlApp app(Platform::SdlApp::Mode::Headless);
    if (!app.ok())
    {
        state.SkipWithError(app.error().c_str());
        return;
    }
    Platform::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    // A failed surface leaves the renderer null too, so the one check below covers both.
    Platform::RendererPtr renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer)
    {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const Scene scene;
    std::vector<Engine::DrawList> frames;
    frames.reserve(kFrames);
    // The pictures are built before the timed loop, so building them is not measured.
    for (int t = 0; t < kFrames; ++t)
    {
        frames.push_back(scene.Frame(play, t));
    }
    Platform::SdlRenderer drawer(*renderer, std::filesystem::path(LINKFALL_ASSET_DIR) / "sprites",
                                 std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    drawer.SetOutput(surface.get());
    // A first round loads the sprites and renders the texts at every size the "+4" takes.
    std::vector<SDL_Rect> regions;
    drawer.Draw(frames.front());
    // The index wraps at the end, so the last step goes from frame 47 to frame 0. The drawer has
    // then drawn frame 0, which is the "before" of the first timed step.
    for (std::size_t at = 1; at <= frames.size(); ++at)
    {
        drawer.ChangedRegions(frames[at - 1], frames[at % frames.size()], regions);
        drawer.Draw(frames[at % frames.size()], regions);
    }
    const std::vector<SDL_Rect> none;
    std::size_t at = 0;
    long long count = 0;
    for (auto _ : state)
    {
        const Engine::DrawList& before = frames[at];
        at = (at + 1) % frames.size();
        const Engine::DrawList& now = frames[at];
        drawer.ChangedRegions(before, now, regions);
        // The empty list asks for no region to be drawn, which leaves the work that comes ahead of
        // the pixels.
        if (work == Work::BeforeDrawing)
        {
            drawer.Draw(now, none);
        }
        count += static_cast<long long>(regions.size());
        benchmark::DoNotOptimize(regions.data());
    }
    // Each frame of a scene has the same number of commands, so the last one stands for all. The
    // collected chain adds 29: four bursts, 24 sparks and the label.
    state.counters["commands"] = benchmark::Counter(static_cast<double>(frames.back().commands().size()));
    state.counters["regions_per_frame"] = benchmark::Counter(
        static_cast<double>(count) / static_cast<double>(std::max<long long>(1, state.iterations())));
}

} // namespace

BENCHMARK(FindsTheChangedRegions<Play::FallingBalls, Work::RegionsOnly>)->Name("ChangedRegions/FallingBalls");
BENCHMARK(FindsTheChangedRegions<Play::ChainCollected, Work::RegionsOnly>)
    ->Name("ChangedRegions/ChainCollected");
// These names also match the filter ChangedRegions; add the slash, as in ChangedRegions/, to run
// only the two above.
BENCHMARK(FindsTheChangedRegions<Play::FallingBalls, Work::BeforeDrawing>)
    ->Name("ChangedRegionsAndBoxes/FallingBalls");
BENCHMARK(FindsTheChangedRegions<Play::ChainCollected, Work::BeforeDrawing>)
    ->Name("ChangedRegionsAndBoxes/ChainCollected");
