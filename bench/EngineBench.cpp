// What the engine costs when nothing happens, which is most frames of the game: one whole frame
// of an idle screen (input, updates, routines, tweens, draw-list build and compare with the picture
// shown, end-of-frame waits), the same for a deeply nested screen and for one whose root moves every
// frame (every rectangle laid out again), and the routine step over routines that are all still waiting.

#include "engine/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

namespace
{

// The window's render step without a back end: build the list, keep a copy when the picture changed.
class DrawListRenderer : public Engine::IFrameRenderer
{
public:
    void Render(Engine::Runtime& runtime) override
    {
        _list.Build(runtime.scene());
        if (_shown && _shown->SameAs(_list))
        {
            return;
        }
        _shown = _list;
        ++changed;
    }

    long long changed = 0;

private:
    Engine::DrawList _list;
    std::optional<Engine::DrawList> _shown;
};

// A board-sized screen: a background, then 60 cells, each an image with a text label.
void BuildIdleScreen(Engine::Runtime& runtime)
{
    Engine::GameObject& canvas = runtime.canvas();
    auto& background = Engine::GameObject::Create(runtime, "Background", &canvas);
    background.rectTransform().Stretch();
    background.AddComponent<Engine::Image>();

    for (int i = 0; i < 60; ++i)
    {
        auto& cell = Engine::GameObject::Create(runtime, "Cell" + std::to_string(i), &background);
        cell.rectTransform().SetCentered({120.0f, 120.0f});
        const int row = i / 7;
        cell.rectTransform().SetAnchoredPosition(
            {-420.0f + 140.0f * static_cast<float>(i % 7), -600.0f + 140.0f * static_cast<float>(row)});
        auto& image = cell.AddComponent<Engine::Image>();
        image.SetSprite("ball");
        image.SetPreserveAspect(true);

        auto& label = Engine::GameObject::Create(runtime, "Label", &cell);
        label.rectTransform().Stretch();
        label.AddComponent<Engine::Text>().SetText(std::to_string(i));
    }
}

// Folders of its own, so a run never touches a player's data.
Engine::RuntimeOptions BenchOptions()
{
    const auto root = std::filesystem::temp_directory_path() / "linkfall-bench";
    Engine::RuntimeOptions options;
    options.dataPath = root / "data";
    options.persistentDataPath = root / "save";
    options.assetPath = LINKFALL_ASSET_DIR;
    return options;
}

void BM_IdleFrame(benchmark::State& state)
{
    Engine::Runtime runtime(BenchOptions());
    BuildIdleScreen(runtime);
    DrawListRenderer renderer;
    runtime.Frame(1.0 / 120.0, &renderer); // first frame: Start calls and list growth

    for (auto _ : state)
    {
        runtime.Frame(1.0 / 120.0, &renderer);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleFrame);

// Panels nested this deep, the innermost holding 40 labelled images: layout that is cached costs the
// same per object at any depth.
void BM_IdleFrameOfANestedScreen(benchmark::State& state)
{
    Engine::Runtime runtime(BenchOptions());
    Engine::GameObject* parent = &runtime.canvas();
    for (int level = 0; level < state.range(0); ++level)
    {
        parent = &Engine::GameObject::Create(runtime, "Panel", parent);
        parent->rectTransform().Stretch();
        parent->rectTransform().SetSizeDelta({-10.0f, -10.0f});
    }
    for (int i = 0; i < 40; ++i)
    {
        auto& cell = Engine::GameObject::Create(runtime, "Cell", parent);
        cell.rectTransform().SetCentered({100.0f, 100.0f});
        const int row = i / 8;
        cell.rectTransform().SetAnchoredPosition(
            {-400.0f + 110.0f * static_cast<float>(i % 8), -300.0f + 110.0f * static_cast<float>(row)});
        cell.AddComponent<Engine::Image>().SetSprite("ball");
        auto& label = Engine::GameObject::Create(runtime, "Label", &cell);
        label.rectTransform().Stretch();
        label.AddComponent<Engine::Text>().SetText(std::to_string(i));
    }
    DrawListRenderer renderer;
    runtime.Frame(1.0 / 120.0, &renderer);
    for (auto _ : state)
    {
        runtime.Frame(1.0 / 120.0, &renderer);
    }
    state.counters["changed"] =
        benchmark::Counter(static_cast<double>(renderer.changed - 1), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleFrameOfANestedScreen)->Arg(2)->Arg(8)->Arg(32);

// The board-sized screen with its background sliding to and fro: every rectangle under it is laid out
// again and the picture changes every frame.
void BM_FrameWithTheScreenMoving(benchmark::State& state)
{
    Engine::Runtime runtime(BenchOptions());
    BuildIdleScreen(runtime);
    Engine::RectTransform& background = runtime.canvas().GetChild(0).rectTransform();
    DrawListRenderer renderer;
    runtime.Frame(1.0 / 120.0, &renderer);
    int frame = 0;
    for (auto _ : state)
    {
        background.SetAnchoredPosition({static_cast<float>(frame++ % 64), 0.0f});
        runtime.Frame(1.0 / 120.0, &renderer);
    }
    state.counters["changed"] =
        benchmark::Counter(static_cast<double>(renderer.changed - 1), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWithTheScreenMoving);

class Host : public Engine::Component
{
public:
    using Component::Component;
};

Engine::Routine Sleeper()
{
    co_await Engine::WaitForSeconds{1.0e6f};
}

// The routine step when every routine is still waiting: walks the list, allocates nothing.
void BM_RoutineStepWhileWaiting(benchmark::State& state)
{
    Engine::Runtime runtime(BenchOptions());
    auto& host = Engine::GameObject::Create(runtime, "Host", &runtime.canvas()).AddComponent<Host>();
    for (int i = 0; i < state.range(0); ++i)
    {
        host.StartCoroutine(Sleeper()).Detach();
    }
    for (auto _ : state)
    {
        runtime.scheduler().Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineStepWhileWaiting)->Arg(16)->Arg(256);

} // namespace
