// The draw list of the game as the window plays it. The whole game scene is built as the window build
// builds it (texts measured in the shipped fonts, a 1080 x 1920 window, a save past the early lessons, as
// tools/peers/measure.py writes it) and played one chain a second as that script plays the window, over
// levels, popups and the pools of balls and bursts they leave. Between frames SDL's software renderer
// draws the changed regions into a 1080 x 1920 picture, as the window does: its pixel work pushes the
// scene out of the caches, so the walk pays what it pays in the game (the other game frame benchmarks
// run with the scene warm and show a fraction of it).
//
// The time is the draw list's build and its comparison with the picture on screen, per frame; the
// counters split it ("build", "compare", in microseconds) and give the frame's other engine work
// ("update": input, scene updates, routines, tweens), the commands and the pictures that changed.
//
//   xvfb-run -a ./build/release/bench/linkfall_bench --benchmark_filter=PlayedGame

#include "app/GameManager.h"
#include "app/GameScene.h"
#include "board/BallController.h"
#include "board/BallsGenerator.h"
#include "board/BallsManager.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlBackEnds.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"
#include "ui/PopUpsController.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace
{

constexpr double kFrame = 1.0 / 120.0;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

/** The window's render step on a software window: the list built and compared with the one on screen,
    then only the changed regions drawn, as Platform::SdlPresenter does; the first two steps are timed. */
class TimedPresenter final : public Engine::IFrameRenderer
{
public:
    explicit TimedPresenter(Platform::SdlRenderer& drawer) : _drawer(drawer) {}

    void Render(Engine::Runtime& runtime) override
    {
        const Clock::time_point start = Clock::now();
        _list.Build(runtime.scene());
        const Clock::time_point built = Clock::now();
        const bool same = _shown && _shown->SameAs(_list);
        const Clock::time_point compared = Clock::now();
        build += Seconds(start, built);
        compare += Seconds(built, compared);
        if (!same)
        {
            ++changed;
            if (_shown)
            {
                _drawer.ChangedRegions(*_shown, _list, _regions);
                std::swap(*_shown, _list);
                if (!_regions.empty())
                {
                    _drawer.Draw(*_shown, _regions);
                }
            }
            else
            {
                _drawer.Draw(_list);
                _shown = _list;
            }
        }
        drawn += Seconds(compared, Clock::now());
    }

    std::size_t commands() const { return _shown ? _shown->commands().size() : 0; }
    void ResetFigures()
    {
        build = compare = drawn = 0.0;
        changed = 0;
    }

    double build = 0.0;
    double compare = 0.0;
    double drawn = 0.0;
    long long changed = 0;

private:
    Platform::SdlRenderer& _drawer;
    Engine::DrawList _list;
    std::optional<Engine::DrawList> _shown;
    std::vector<SDL_Rect> _regions;
};

/** A fresh save folder past the first level with every early lesson seen, as measure.py writes it. */
class PlayerFolder
{
public:
    PlayerFolder() : _root(std::filesystem::temp_directory_path() / "linkfall-bench-played")
    {
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        std::ofstream(_root / "save.json")
            << R"({"completedLevelsCount": 1, "bombsCount": 15, "isMusicOn": true, "isSoundsOn": true,)"
            << R"( "isNotificationsOn": true, "nextDailyBonusTicks": 3155378975999999999,)"
            << R"( "completedTutorials": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]})";
    }
    ~PlayerFolder() { std::filesystem::remove_all(_root); }
    PlayerFolder(const PlayerFolder&) = delete;
    PlayerFolder& operator=(const PlayerFolder&) = delete;

    const std::filesystem::path& path() const { return _root; }

private:
    std::filesystem::path _root;
};

/** The game scene of the window build, played one action a second. */
class PlayedGame
{
public:
    explicit PlayedGame(Platform::SdlRenderer& drawer) : presenter(drawer), _runtime(Options(_folder))
    {
        Engine::Log::SetEcho(false);
        Engine::Random::Seed(3);
        _runtime.SetWindowSize(kWidth, kHeight);
        Managers::GameScene::Build(_runtime);
        for (const auto& root : _runtime.scene().roots())
        {
            if (auto* found = root->GetComponentInChildren<Managers::GameManager>())
            {
                _game = found;
                _balls = root->GetComponentInChildren<Managers::BallsManager>();
            }
        }
        Frames(24);
        // The level's goal card: "Tap to play".
        const Engine::Vector2 centre = _runtime.canvas().rectTransform().WorldPosition();
        _runtime.input().QueuePointerDown(centre);
        Frames(1);
        _runtime.input().QueuePointerUp(centre);
        Frames(1);
    }

    bool ok() const { return _game != nullptr && _balls != nullptr; }

    /** one frame; at the start of each second the player drags along the longest chain, or presses
        Escape while a popup covers the board */
    void Frame()
    {
        if (_frame % 120 == 0)
        {
            Plan();
        }
        for (const auto& [at, event] : _plan)
        {
            if (at == _frame % 120)
            {
                event(_runtime.input());
            }
        }
        _runtime.Frame(kFrame, &presenter);
        ++_frame;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    TimedPresenter presenter;

private:
    using Event = std::function<void(Engine::Input&)>;

    // Pointer moves 30 ms apart, as the script's xdotool steps.
    void Plan()
    {
        _plan.clear();
        const auto chain = _balls->Generator()->FindLongestChain();
        if (chain.size() < 2 || !_game->uiManager().popUpsController().OpenedTypeNames().empty())
        {
            _plan.emplace_back(0, [](Engine::Input& input) { input.QueueKey(Engine::Key::Escape); });
            return;
        }
        _plan.reserve(chain.size() + 2);
        Engine::Vector2 first = chain.front()->rectTransform().WorldPosition();
        _plan.emplace_back(0, [first](Engine::Input& input) { input.QueuePointerDown(first); });
        _plan.emplace_back(4,
                           [first](Engine::Input& input) {
                               input.QueuePointerMove(first + Engine::Vector2{12.0f, 0.0f});
                           });
        int at = 8;
        Engine::Vector2 last = first;
        for (std::size_t i = 1; i < chain.size(); ++i, at += 4)
        {
            last = chain[i]->rectTransform().WorldPosition();
            _plan.emplace_back(at, [last](Engine::Input& input) { input.QueuePointerMove(last); });
        }
        _plan.emplace_back(at, [last](Engine::Input& input) { input.QueuePointerUp(last); });
    }

    static Engine::RuntimeOptions Options(const PlayerFolder& folder)
    {
        Engine::RuntimeOptions options;
        options.dataPath = LINKFALL_DATA_DIR;
        options.persistentDataPath = folder.path();
        options.assetPath = LINKFALL_ASSET_DIR;
        options.textMeasurer =
            Platform::SdlBackEnds::CreateTextMeasurer(std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
        return options;
    }

    PlayerFolder _folder;
    Engine::Runtime _runtime;
    Managers::GameManager* _game = nullptr;
    Managers::BallsManager* _balls = nullptr;
    std::vector<std::pair<int, Event>> _plan;
    long long _frame = 0;
};

/** What other programs leave in the caches while the window sleeps between frames (it waits about 8 ms
    for the next): a pass that writes over as much memory as this machine's largest cache holds. */
class CacheSweep
{
public:
    void Run()
    {
        for (std::size_t i = 0; i < _memory.size(); i += 64)
        {
            _memory[i] = static_cast<unsigned char>(_memory[i] + 1);
        }
        benchmark::ClobberMemory();
    }

private:
    std::vector<unsigned char> _memory = std::vector<unsigned char>(std::size_t{16} << 20);
};

void PlayFrames(benchmark::State& state, bool sleepBetweenFrames)
{
    Platform::SdlApp app(Platform::SdlApp::Mode::Headless);
    Platform::SurfacePtr window(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    Platform::RendererPtr renderer(window ? SDL_CreateSoftwareRenderer(window.get()) : nullptr);
    if (!app.ok() || !renderer)
    {
        state.SkipWithError("no software renderer");
        return;
    }
    Platform::SdlRenderer drawer(*renderer, std::filesystem::path(LINKFALL_ASSET_DIR) / "sprites",
                                 std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    drawer.SetOutput(window.get()); // as into a software window's pixels
    PlayedGame game(drawer);
    if (!game.ok())
    {
        state.SkipWithError("the game scene has no board");
        return;
    }
    game.Frames(120 * 10); // ten moves: the pools hold what a few levels leave behind
    TimedPresenter& presenter = game.presenter;
    presenter.ResetFigures();
    double update = 0.0;
    CacheSweep others;
    for (auto _ : state)
    {
        if (sleepBetweenFrames)
        {
            others.Run();
        }
        const double listBefore = presenter.build + presenter.compare;
        const double drawnBefore = presenter.drawn;
        const Clock::time_point start = Clock::now();
        game.Frame();
        const double list = presenter.build + presenter.compare - listBefore;
        update += Seconds(start, Clock::now()) - list - (presenter.drawn - drawnBefore);
        state.SetIterationTime(list);
    }
    const double frames = std::max(1.0, static_cast<double>(state.iterations()));
    const auto micros = [frames](double seconds) { return benchmark::Counter(seconds * 1.0e6 / frames); };
    state.counters["build"] = micros(presenter.build);
    state.counters["compare"] = micros(presenter.compare);
    state.counters["update"] = micros(update);
    state.counters["changed"] = benchmark::Counter(static_cast<double>(presenter.changed) / frames);
    state.counters["commands"] = static_cast<double>(presenter.commands());
}
// Frames back to back: only the renderer's pixel work stands between two walks of the scene.
void PlayedGameFrame(benchmark::State& state)
{
    PlayFrames(state, false);
}
BENCHMARK(PlayedGameFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// As in the window, which sleeps until the next frame is due while other programs run: the scene is
// walked from memory, and the build and the comparison cost what perf shows of them in the game.
void PlayedGameFrameAfterASleep(benchmark::State& state)
{
    PlayFrames(state, true);
}
BENCHMARK(PlayedGameFrameAfterASleep)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
