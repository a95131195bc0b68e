// How long the software renderer takes to draw a full board-like frame at the reference size,
// the cost a headless screenshot (or a window without a GPU) pays per picture.

#include "engine/render/DrawList.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlSoftwareTarget.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kRows = 7;
constexpr int kColumns = 7;

struct BoardScene
{
    const std::string background = "background";
    const std::string cell = "cell";
    const std::string ball = "ball";
    const std::string panel;
    const std::string font = "DejaVuSans-Bold";
    const std::string title = "Level 12";
    const std::string moves = "Moves\n18";
    const std::string score = "Target\n40 / 60";
    Engine::DrawList list;

    static Engine::DrawCommand Box(float x, float y, float w, float h, Engine::Color color,
                                   const std::string* sprite)
    {
        Engine::DrawCommand command;
        command.corners[0] = {x, y};
        command.corners[1] = {x, y + h};
        command.corners[2] = {x + w, y + h};
        command.corners[3] = {x + w, y};
        command.color = color;
        command.sprite = sprite;
        return command;
    }

    void AddText(const std::string& text, float x, float y, float w, float h, float size)
    {
        Engine::DrawCommand label = Box(x, y, w, h, Engine::Color::White(), nullptr);
        label.kind = Engine::DrawCommand::Kind::Text;
        label.text = &text;
        label.font = &font;
        label.fontSize = size;
        label.shadow = true;
        list.Add(label);
    }

    BoardScene()
    {
        list.Add(Box(0, 0, kWidth, kHeight, Engine::Color::White(), &background));
        Engine::DrawCommand top = Box(40, 1500, 1000, 360, Engine::Color::Rgb(20, 24, 60, 200), &panel);
        top.cornerRadius = 40.0f;
        list.Add(top);
        AddText(title, 40, 1700, 1000, 140, 96);
        AddText(moves, 60, 1520, 440, 180, 60);
        AddText(score, 580, 1520, 440, 180, 60);
        const float side = 140.0f;
        const float left = (kWidth - side * kColumns) / 2.0f;
        const float bottom = 300.0f;
        const Engine::Color colours[] = {Engine::Color::Rgb(230, 70, 80), Engine::Color::Rgb(80, 190, 90),
                                         Engine::Color::Rgb(70, 130, 230), Engine::Color::Rgb(240, 200, 60),
                                         Engine::Color::Rgb(170, 90, 210)};
        for (int row = 0; row < kRows; ++row)
        {
            for (int column = 0; column < kColumns; ++column)
            {
                const float x = left + static_cast<float>(column) * side;
                const float y = bottom + static_cast<float>(row) * side;
                list.Add(
                    Box(x + 4, y + 4, side - 8, side - 8, Engine::Color::White().WithAlpha(0.25f), &cell));
                list.Add(Box(x + 12, y + 12, side - 24, side - 24, colours[(row * 3 + column) % 5], &ball));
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
    }
};

void SoftwareRendererDrawsAFullBoard(benchmark::State& state)
{
    Platform::SdlApp app(Platform::SdlApp::Mode::Headless);
    if (!app.ok())
    {
        state.SkipWithError(app.error().c_str());
        return;
    }
    const std::filesystem::path assets = LINKFALL_ASSET_DIR;
    Platform::SdlSoftwareTarget target(assets / "sprites",
                                       std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    const BoardScene scene;
    std::string error;
    // The first picture loads the sprites and renders the texts; later ones are the steady cost.
    if (!target.Draw(scene.list, kWidth, kHeight, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
    {
        target.Draw(scene.list, kWidth, kHeight, error);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(SoftwareRendererDrawsAFullBoard)->Unit(benchmark::kMillisecond);
