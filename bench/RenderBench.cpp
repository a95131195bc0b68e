// One frame of a full board with a chain line at 1080 x 1920, drawn by each renderer the window can
// use: SDL's software renderer (the choice without a GPU) and SDL's GPU renderer through GL (skipped
// when there is no display or no GL). Three boards: at rest (nothing changed since the last frame),
// a pulsing hint (one ball grows and shrinks) and falling balls (a column moves down). Full: the
// whole picture is drawn every frame; Partial: only the regions that changed, as the window does.
//
// Then one sprite copy blended into a window's pixels by SDL's blit and by ours: a ball and a spark, in
// full alpha and fading; and a translucent fill by SDL's software renderer and by ours: a popup's
// whole-window dimmer and a panel.
//
//   ./build/release/bench/linkfall_bench --benchmark_filter=Render
//   ./build/release/bench/linkfall_bench --benchmark_filter='Blends|Fills'

#include "engine/render/DrawList.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlBlender.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/DrawBox.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kRows = 7;
constexpr int kColumns = 7;
constexpr int kPhases = 24; // frames of an animation before it repeats

enum class Board
{
    AtRest,
    PulsingHint,
    FallingBalls,
};

enum class Redraw
{
    Full,
    Partial,
};

struct BoardScene
{
    const std::string background = "background";
    const std::string cell = "cell";
    const std::string ball = "ball";
    const std::string glow = "ball_glow";
    const std::string panel;
    const std::string font = "DejaVuSans-Bold";
    const std::string title = "Level 12";
    const std::string moves = "Moves\n18";
    const std::string score = "Target\n40 / 60";

    void AddText(Engine::DrawList& list, const std::string& text, float x, float y, float w, float h,
                 float size) const
    {
        Engine::DrawCommand label = Support::DrawBox(x, y, w, h, Engine::Color::White(), nullptr);
        label.kind = Engine::DrawCommand::Kind::Text;
        label.text = &text;
        label.font = &font;
        label.fontSize = size;
        label.shadow = true;
        list.Add(label);
    }

    /** the board's picture at one phase of its animation */
    Engine::DrawList Frame(Board board, int phase) const
    {
        Engine::DrawList list;
        list.Add(Support::DrawBox(0, 0, kWidth, kHeight, Engine::Color::White(), &background));
        Engine::DrawCommand top =
            Support::DrawBox(40, 1500, 1000, 360, Engine::Color::Rgb(20, 24, 60, 200), &panel);
        top.cornerRadius = 40.0f;
        list.Add(top);
        AddText(list, title, 40, 1700, 1000, 140, 96);
        AddText(list, moves, 60, 1520, 440, 180, 60);
        AddText(list, score, 580, 1520, 440, 180, 60);
        const float side = 140.0f;
        const float left = (kWidth - side * kColumns) / 2.0f;
        const float bottom = 300.0f;
        const Engine::Color colours[] = {Engine::Color::Rgb(230, 70, 80), Engine::Color::Rgb(80, 190, 90),
                                         Engine::Color::Rgb(70, 130, 230), Engine::Color::Rgb(240, 200, 60),
                                         Engine::Color::Rgb(170, 90, 210)};
        const float wave = std::sin(2.0f * 3.14159265f * static_cast<float>(phase) / kPhases);
        for (int row = 0; row < kRows; ++row)
        {
            for (int column = 0; column < kColumns; ++column)
            {
                const float x = left + static_cast<float>(column) * side;
                const float y = bottom + static_cast<float>(row) * side;
                list.Add(Support::DrawBox(x + 4, y + 4, side - 8, side - 8,
                                          Engine::Color::White().WithAlpha(0.25f), &cell));
                float inset = 12.0f;
                float drop = 0.0f;
                if (board == Board::PulsingHint && row == 3 && column >= 2 && column <= 4)
                {
                    inset -= 10.0f * wave; // the hint's chain swells and shrinks
                    list.Add(Support::DrawBox(x + inset - 10, y + inset - 10, side - 2 * inset + 20,
                                              side - 2 * inset + 20,
                                              Engine::Color::White().WithAlpha(0.5f + 0.3f * wave), &glow));
                }
                if (board == Board::FallingBalls && column == 4)
                {
                    drop = side * static_cast<float>(kPhases - phase) / kPhases; // refilled from above
                }
                list.Add(Support::DrawBox(x + inset, y + inset + drop, side - 2 * inset, side - 2 * inset,
                                          colours[(row * 3 + column) % 5], &ball));
            }
        }
        const Engine::Vector2 chain[] = {{left + 70, bottom + 70},   {left + 210, bottom + 70},
                                         {left + 210, bottom + 210}, {left + 350, bottom + 210},
                                         {left + 350, bottom + 350}, {left + 490, bottom + 350},
                                         {left + 490, bottom + 490}, {left + 630, bottom + 490}};
        Engine::DrawCommand line;
        line.kind = Engine::DrawCommand::Kind::Line;
        line.color = Engine::Color::Rgb(230, 70, 80);
        line.thickness = 28.0f;
        line.firstPoint = list.AddPoints(chain, 8);
        line.pointCount = 8;
        list.Add(line);
        return list;
    }
};

using Platform::RendererPtr;
using Platform::SurfacePtr;
using Platform::TexturePtr;
using Platform::WindowPtr;

/** a 1080 x 1920 picture to draw into: a surface for the software renderer, a GPU texture for GL */
struct Output
{
    SurfacePtr surface;
    WindowPtr window;
    RendererPtr renderer;
    TexturePtr target;
    std::string skipped; // why this renderer cannot be measured here
};

std::unique_ptr<Output> SoftwareOutput()
{
    auto output = std::make_unique<Output>();
    output->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (output->surface)
    {
        output->renderer.reset(SDL_CreateSoftwareRenderer(output->surface.get()));
    }
    if (!output->renderer)
    {
        output->skipped = std::string("no software renderer: ") + SDL_GetError();
    }
    return output;
}

std::unique_ptr<Output> GlOutput()
{
    auto output = std::make_unique<Output>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        output->skipped = std::string("GL skipped: no display (") + SDL_GetError() + ")";
        return output;
    }
    output->window.reset(SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
    if (output->window)
    {
        output->renderer.reset(SDL_CreateRenderer(output->window.get(), -1, SDL_RENDERER_ACCELERATED));
    }
    SDL_RendererInfo info{};
    if (!output->renderer || SDL_GetRendererInfo(output->renderer.get(), &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) != 0)
    {
        output->skipped = std::string("GL skipped: no GL renderer (") + SDL_GetError() + ")";
        output->renderer.reset();
        return output;
    }
    // Drawn into a texture: it keeps its pixels between frames, as the partial redraw needs.
    output->target.reset(SDL_CreateTexture(output->renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, kWidth, kHeight));
    if (!output->target || SDL_SetRenderTarget(output->renderer.get(), output->target.get()) != 0)
    {
        output->skipped = std::string("GL skipped: no render target (") + SDL_GetError() + ")";
        output->renderer.reset();
    }
    return output;
}

void DrawFrames(benchmark::State& state, std::unique_ptr<Output> output, Board board, Redraw redraw)
{
    if (!output->skipped.empty())
    {
        state.SkipWithError(output->skipped.c_str());
        return;
    }
    const BoardScene scene;
    std::vector<Engine::DrawList> frames;
    frames.reserve(kPhases);
    for (int phase = 0; phase < kPhases; ++phase)
    {
        frames.push_back(scene.Frame(board, board == Board::AtRest ? 0 : phase));
    }
    Platform::SdlRenderer drawer(*output->renderer, std::filesystem::path(LINKFALL_ASSET_DIR) / "sprites",
                                 std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    // As into a software window's pixels: sprite copies blended straight into them.
    drawer.SetOutput(output->surface.get());
    // A first round loads the sprites, renders the texts and scales the copies; then the steady cost.
    for (const Engine::DrawList& frame : frames)
    {
        drawer.Draw(frame);
    }
    std::vector<SDL_Rect> regions;
    std::size_t at = 0;
    long long pixels = 0;
    const long long layerPixelsBefore = drawer.layerPixels();
    for (auto _ : state)
    {
        const Engine::DrawList& before = frames[at];
        at = (at + 1) % frames.size();
        const Engine::DrawList& now = frames[at];
        if (redraw == Redraw::Full)
        {
            drawer.Draw(now);
            pixels += static_cast<long long>(kWidth) * kHeight;
        }
        else
        {
            drawer.ChangedRegions(before, now, regions);
            drawer.Draw(now, regions);
            for (const SDL_Rect& r : regions)
            {
                pixels += static_cast<long long>(r.w) * r.h;
            }
        }
        // Wait for the pixels: GL queues its work, the software renderer batches it.
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(output->renderer.get(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    const auto perFrame = [&state](long long count)
    { return static_cast<double>(count) / static_cast<double>(std::max<long long>(1, state.iterations())); };
    state.counters["pixels_per_frame"] = benchmark::Counter(perFrame(pixels));
    // The still layer drawn again where commands joined or left it, besides the regions.
    state.counters["layer_pixels_per_frame"] =
        benchmark::Counter(perFrame(drawer.layerPixels() - layerPixelsBefore));
    // The still picture's tiles held at the end, of those covering the output: its memory, 64 KB each.
    state.counters["layer_tiles_held"] = drawer.layerTilesHeld();
    state.counters["layer_tiles"] = drawer.layerTileCount();
}

template <Board board, Redraw redraw> void SoftwareRendererDrawsABoardFrame(benchmark::State& state)
{
    Platform::SdlApp app(Platform::SdlApp::Mode::Headless);
    if (!app.ok())
    {
        state.SkipWithError(app.error().c_str());
        return;
    }
    DrawFrames(state, SoftwareOutput(), board, redraw);
}

template <Board board, Redraw redraw> void GlRendererDrawsABoardFrame(benchmark::State& state)
{
    Platform::SdlApp app(Platform::SdlApp::Mode::Headless);
    if (!app.ok())
    {
        state.SkipWithError(app.error().c_str());
        return;
    }
    DrawFrames(state, GlOutput(), board, redraw);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

enum class Blend
{
    Sdl,
    Own,
};

/** a sprite copy of that many pixels across: an opaque disc with a soft edge and a translucent halo */
Platform::SurfacePtr SpriteCopy(int side)
{
    Platform::SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!copy)
    {
        return nullptr;
    }
    const float radius = static_cast<float>(side) * 0.5f;
    for (int y = 0; y < side; ++y)
    {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * copy->pitch);
        for (int x = 0; x < side; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            const float coverage = d < 0.8f ? 1.0f : std::max(0.0f, 1.0f - (d - 0.8f) * 5.0f);
            const auto alpha = static_cast<Uint32>(std::lround(coverage * 255.0f));
            row[x] = (alpha << 24) | (static_cast<Uint32>(x * 255 / side) << 16) | 0x4080u;
        }
    }
    return copy;
}

/** one sprite copy blended over a window-sized picture, by SDL's blit or ours, at positions across it;
    alpha under 255 is a fade (SDL's modulated blend) */
template <Blend blend, int side, int alpha> void BlendsASpriteCopy(benchmark::State& state)
{
    Platform::SurfacePtr window(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888));
    Platform::SurfacePtr copy = SpriteCopy(side);
    if (!window || !copy)
    {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_FillRect(window.get(), nullptr, 0x203040u);
    SDL_SetSurfaceBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(copy.get(), alpha);
    const SDL_Color modulation{255, 255, 255, alpha};
    int at = 0;
    for (auto _ : state)
    {
        SDL_Rect target{(at * 97) % (kWidth - side), (at * 61) % (kHeight - side), side, side};
        at = (at + 1) % 1000;
        if (blend == Blend::Sdl)
        {
            SDL_BlitSurface(copy.get(), nullptr, window.get(), &target);
        }
        else
        {
            Platform::SdlBlender::Draw(*copy, *window, target, nullptr, modulation);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

/** a translucent rectangle of that size filled over a window-sized picture, by SDL's software renderer or
    ours, at positions across it */
template <Blend blend, int width, int height> void FillsATranslucentRectangle(benchmark::State& state)
{
    Platform::SurfacePtr window(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888));
    Platform::RendererPtr renderer(window ? SDL_CreateSoftwareRenderer(window.get()) : nullptr);
    if (!renderer)
    {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_FillRect(window.get(), nullptr, 0x203040u);
    const SDL_Color colour{20, 24, 60, 153};
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer.get(), colour.r, colour.g, colour.b, colour.a);
    int at = 0;
    for (auto _ : state)
    {
        const SDL_Rect target{(at * 97) % (kWidth - width + 1), (at * 61) % (kHeight - height + 1), width,
                              height};
        at = (at + 1) % 1000;
        if (blend == Blend::Sdl)
        {
            SDL_RenderFillRect(renderer.get(), &target);
            SDL_RenderFlush(renderer.get());
        }
        else
        {
            Platform::SdlBlender::Fill(*window, target, nullptr, colour);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

} // namespace

BENCHMARK(FillsATranslucentRectangle<Blend::Sdl, kWidth, kHeight>)->Name("FillsADimmer/Sdl");
BENCHMARK(FillsATranslucentRectangle<Blend::Own, kWidth, kHeight>)->Name("FillsADimmer/Own");
BENCHMARK(FillsATranslucentRectangle<Blend::Sdl, 1000, 360>)->Name("FillsAPanel/Sdl");
BENCHMARK(FillsATranslucentRectangle<Blend::Own, 1000, 360>)->Name("FillsAPanel/Own");
BENCHMARK(BlendsASpriteCopy<Blend::Sdl, 130, 255>)->Name("BlendsABallCopy/Sdl");
BENCHMARK(BlendsASpriteCopy<Blend::Own, 130, 255>)->Name("BlendsABallCopy/Own");
BENCHMARK(BlendsASpriteCopy<Blend::Sdl, 130, 160>)->Name("BlendsAFadingBallCopy/Sdl");
BENCHMARK(BlendsASpriteCopy<Blend::Own, 130, 160>)->Name("BlendsAFadingBallCopy/Own");
BENCHMARK(BlendsASpriteCopy<Blend::Sdl, 24, 255>)->Name("BlendsASparkCopy/Sdl");
BENCHMARK(BlendsASpriteCopy<Blend::Own, 24, 255>)->Name("BlendsASparkCopy/Own");
BENCHMARK(BlendsASpriteCopy<Blend::Sdl, 24, 160>)->Name("BlendsAFadingSparkCopy/Sdl");
BENCHMARK(BlendsASpriteCopy<Blend::Own, 24, 160>)->Name("BlendsAFadingSparkCopy/Own");
BENCHMARK(SoftwareRendererDrawsABoardFrame<Board::AtRest, Redraw::Full>)->Unit(benchmark::kMillisecond);
BENCHMARK(SoftwareRendererDrawsABoardFrame<Board::AtRest, Redraw::Partial>)->Unit(benchmark::kMillisecond);
BENCHMARK(SoftwareRendererDrawsABoardFrame<Board::PulsingHint, Redraw::Full>)->Unit(benchmark::kMillisecond);
BENCHMARK(SoftwareRendererDrawsABoardFrame<Board::PulsingHint, Redraw::Partial>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SoftwareRendererDrawsABoardFrame<Board::FallingBalls, Redraw::Full>)->Unit(benchmark::kMillisecond);
BENCHMARK(SoftwareRendererDrawsABoardFrame<Board::FallingBalls, Redraw::Partial>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GlRendererDrawsABoardFrame<Board::AtRest, Redraw::Full>)->Unit(benchmark::kMillisecond);
BENCHMARK(GlRendererDrawsABoardFrame<Board::AtRest, Redraw::Partial>)->Unit(benchmark::kMillisecond);
BENCHMARK(GlRendererDrawsABoardFrame<Board::PulsingHint, Redraw::Full>)->Unit(benchmark::kMillisecond);
BENCHMARK(GlRendererDrawsABoardFrame<Board::PulsingHint, Redraw::Partial>)->Unit(benchmark::kMillisecond);
BENCHMARK(GlRendererDrawsABoardFrame<Board::FallingBalls, Redraw::Full>)->Unit(benchmark::kMillisecond);
BENCHMARK(GlRendererDrawsABoardFrame<Board::FallingBalls, Redraw::Partial>)->Unit(benchmark::kMillisecond);
