// The board's costs: the idle hint's chain search on a full board, one whole move from the collection
// of a six-ball chain until the board is at rest again, and the heap allocations of an idle frame. Then
// frames of the whole game scene as the game builds it (board, views, popups, managers) at 1080 x 1920,
// each with the window's render step (the draw list built and compared with the picture on screen):
// the board at rest, the pulsing hint, falling balls, and a full board under a chain line.

#include "AllocationCounter.h"
#include "app/GameScene.h"
#include "base/DataManager.h"
#include "base/Injector.h"
#include "board/BallConfigLoader.h"
#include "board/BallController.h"
#include "board/BallsGenerator.h"
#include "board/BallsManager.h"
#include "board/BallsSelector.h"
#include "board/BoardBuilder.h"
#include "board/BoardSettings.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "levels/LevelManager.h"
#include "play/GameplayController.h"
#include "play/IGameFlow.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace
{

constexpr double kFrame = 1.0 / 120.0;

/** What the controller asks of the application root: a one-level game whose record is never written. */
class BenchFlow final : public Gameplay::IGameFlow
{
public:
    explicit BenchFlow(const std::filesystem::path& save) : _data(save) { _data.Load(); }

    std::int32_t CurrentLvlId() const override { return 0; }
    void SetCurrentLvlId(std::int32_t /*id*/) override {}
    Managers::DataManager* DataManager() const override { return &_data; }
    bool CompleteLevel() override { return true; }
    void ShowGameComplete() override {}
    void ReplayLevel() override {}
    void OpenRewardsPopUp() override {}
    bool SaveData() const override { return false; }
    void Share() override {}

private:
    mutable Managers::DataManager _data;
};

/** A headless engine with the board built and started as the game does it. */
class BoardWorld
{
public:
    explicit BoardWorld(Model::BoardSettings settings = {})
        : _save(std::filesystem::temp_directory_path() / "linkfall-bench"), _runtime(Options(_save))
    {
        Engine::Log::SetEcho(false);
        Engine::Random::Seed(3);
        auto& game = Engine::GameObject::Create(_runtime, "Game", &_runtime.canvas());
        _flow = std::make_unique<BenchFlow>(_save);
        auto& area = Engine::GameObject::Create(_runtime, "BoardArea", &game);
        area.rectTransform().SetCentered({1000.0f, 1170.0f});
        board =
            Managers::BoardBuilder::Build(_runtime, area, settings, Model::BallConfigLoader::Defaults(), {});
        controller = &game.AddComponent<Gameplay::GameplayController>(
            *board.balls, game.AddComponent<Managers::LevelManager>(),
            game.AddComponent<Managers::UIManager>());
        _injector.AddInjectionObject(*controller);
        for (auto* service : board.Services())
        {
            _injector.AddInjectionObject(service);
        }
        controller->Setup(*_flow);
        controller->StartGame();
        _runtime.Frame(kFrame);
    }

    Engine::Runtime& runtime() { return _runtime; }
    Gameplay::BallsGenerator& generator() { return *board.balls->Generator(); }

    /** selects six balls of the bottom two rows as one chain and collects it */
    void CollectSixChain()
    {
        const auto& red = Model::BallConfigLoader::Defaults().ordinary.front();
        const std::pair<int, int> path[] = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}};
        for (auto [row, column] : path)
        {
            board.balls->SetBallConfig(row, column, red);
        }
        for (auto [row, column] : path)
        {
            board.balls->InteractBall(generator().GetBall(row, column));
        }
        board.balls->CollectSelectedBalls();
    }

    void RunUntilRest()
    {
        while (generator().IsRefilling())
        {
            _runtime.Frame(kFrame);
        }
    }

    Managers::Board board;
    Gameplay::GameplayController* controller = nullptr;

private:
    static Engine::RuntimeOptions Options(const std::filesystem::path& save)
    {
        Engine::RuntimeOptions options;
        options.dataPath = LINKFALL_DATA_DIR;
        options.persistentDataPath = save;
        options.assetPath = LINKFALL_ASSET_DIR;
        return options;
    }

    std::filesystem::path _save;
    Services::Injector _injector;
    Engine::Runtime _runtime;
    std::unique_ptr<BenchFlow> _flow;
};

Model::BoardSettings NoHint()
{
    Model::BoardSettings settings;
    settings.firstChainAnimationTime = 1.0e9f;
    settings.secondChainAnimationTime = 1.0e9f;
    return settings;
}

void FindLongestChainOnAFullBoard(benchmark::State& state)
{
    Model::BoardSettings settings;
    settings.rowCount = static_cast<int>(state.range(0));
    settings.columnCount = static_cast<int>(state.range(0));
    BoardWorld world(settings);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(world.generator().FindLongestChain());
    }
}
BENCHMARK(FindLongestChainOnAFullBoard)->Arg(6)->Arg(10);

void OneMoveFromASixChainUntilTheBoardIsAtRest(benchmark::State& state)
{
    BoardWorld world(NoHint());
    long long frames = 0;
    for (auto _ : state)
    {
        world.CollectSixChain();
        while (world.generator().IsRefilling())
        {
            world.runtime().Frame(kFrame);
            ++frames;
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(OneMoveFromASixChainUntilTheBoardIsAtRest)->Unit(benchmark::kMillisecond);

void IdleFrameWithTheBoardAtRest(benchmark::State& state)
{
    BoardWorld world(NoHint());
    world.RunUntilRest();
    for (int i = 0; i < 10; ++i)
    {
        world.runtime().Frame(kFrame); // let every lazily made buffer reach its size
    }
    const long long before = Bench::AllocationCounter::Count();
    for (auto _ : state)
    {
        world.runtime().Frame(kFrame);
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(IdleFrameWithTheBoardAtRest);

/** The window's render step without a back end: the list is built each frame and copied only when it
    differs from the one on screen, as the presenter does before it draws. */
class ComparingPresenter final : public Engine::IFrameRenderer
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

    const Engine::DrawList& list() const { return _list; }
    long long changed = 0;

private:
    Engine::DrawList _list;
    std::optional<Engine::DrawList> _shown;
};

/** The game's own data, with the hint's delays changed when asked, and a record past the first lesson. */
class GameFolders
{
public:
    explicit GameFolders(bool hints) : _root(std::filesystem::temp_directory_path() / "linkfall-bench-game")
    {
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(save());
        std::filesystem::copy(LINKFALL_DATA_DIR, data(), std::filesystem::copy_options::recursive);
        if (!hints)
        {
            nlohmann::json game = nlohmann::json::parse(std::ifstream(data() / "Game.json"));
            game["firstChainAnimationTime"] = 1.0e6;
            game["secondChainAnimationTime"] = 1.0e6;
            std::ofstream(data() / "Game.json") << game.dump();
        }
        // Level 2 with its lesson-free board and the daily bonus far ahead: the board is what shows.
        std::ofstream(save() / "save.json")
            << R"({"completedLevelsCount": 1, "bombsCount": 15, "isMusicOn": true, "isSoundsOn": true,)"
            << R"( "isNotificationsOn": true, "nextDailyBonusTicks": 3155378975999999999,)"
            << R"( "completedTutorials": [0]})";
    }
    ~GameFolders() { std::filesystem::remove_all(_root); }
    GameFolders(const GameFolders&) = delete;
    GameFolders& operator=(const GameFolders&) = delete;

    std::filesystem::path data() const { return _root / "data"; }
    std::filesystem::path save() const { return _root / "save"; }

private:
    std::filesystem::path _root;
};

/** The composed game scene in a 1080 x 1920 window, first level on screen and settled. */
class GameWorld
{
public:
    explicit GameWorld(bool hints) : _folders(hints), _runtime(Options(_folders))
    {
        Engine::Log::SetEcho(false);
        Engine::Random::Seed(3);
        _runtime.SetWindowSize(1080, 1920);
        Managers::GameScene::Build(_runtime);
        for (const auto& root : _runtime.scene().roots())
        {
            if (auto* found = root->GetComponentInChildren<Managers::BallsManager>())
            {
                balls = found;
                break;
            }
        }
        Seconds(3.0); // the level's opening and the first fall are over
    }

    void Seconds(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 120.0); ++i)
        {
            Frame();
        }
    }
    void Frame() { _runtime.Frame(kFrame, &presenter); }
    Gameplay::BallsGenerator& generator() { return *balls->Generator(); }

    /** selects a snake of six balls over the bottom two rows, all made one colour; collects it when asked */
    void SelectSixChain(bool collect)
    {
        const auto& red = Model::BallConfigLoader::Defaults().ordinary.front();
        const std::pair<int, int> path[] = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}};
        for (auto [row, column] : path)
        {
            balls->SetBallConfig(row, column, red);
        }
        for (auto [row, column] : path)
        {
            balls->InteractBall(generator().GetBall(row, column));
        }
        if (collect)
        {
            balls->CollectSelectedBalls();
        }
    }

    Managers::BallsManager* balls = nullptr;
    ComparingPresenter presenter;

private:
    static Engine::RuntimeOptions Options(const GameFolders& folders)
    {
        Engine::RuntimeOptions options;
        options.dataPath = folders.data();
        options.persistentDataPath = folders.save();
        options.assetPath = LINKFALL_ASSET_DIR;
        return options;
    }

    GameFolders _folders;
    Engine::Runtime _runtime;
};

void ReportFrames(benchmark::State& state, const GameWorld& world, long long changedBefore,
                  long long allocationsBefore)
{
    state.counters["changed"] = benchmark::Counter(
        static_cast<double>(world.presenter.changed - changedBefore), benchmark::Counter::kAvgIterations);
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCounter::Count() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["commands"] = static_cast<double>(world.presenter.list().commands().size());
}

// Most frames of the game: the player looks at a board where nothing moves. The goal is no allocation.
void GameFrameWithTheBoardAtRest(benchmark::State& state)
{
    GameWorld world(false);
    world.Seconds(1.0); // every lazily made buffer has reached its size
    const long long changed = world.presenter.changed;
    const long long allocations = Bench::AllocationCounter::Count();
    for (auto _ : state)
    {
        world.Frame();
    }
    ReportFrames(state, world, changed, allocations);
}
BENCHMARK(GameFrameWithTheBoardAtRest)->Unit(benchmark::kMicrosecond);

// The idle hint pulses the longest chain on the board: some frames change the picture.
void GameFrameWithTheHintPulsing(benchmark::State& state)
{
    GameWorld world(true);
    world.Seconds(4.0); // past the first hint delay
    const long long changed = world.presenter.changed;
    const long long allocations = Bench::AllocationCounter::Count();
    for (auto _ : state)
    {
        world.Frame();
    }
    ReportFrames(state, world, changed, allocations);
}
BENCHMARK(GameFrameWithTheHintPulsing)->Unit(benchmark::kMicrosecond);

// A six-ball chain collected, the board refilling: balls fall and every frame changes.
void GameFrameWithBallsFalling(benchmark::State& state)
{
    GameWorld world(false);
    const long long changed = world.presenter.changed;
    const long long allocations = Bench::AllocationCounter::Count();
    for (auto _ : state)
    {
        if (!world.generator().IsRefilling())
        {
            state.PauseTiming();
            world.SelectSixChain(true);
            state.ResumeTiming();
        }
        world.Frame();
    }
    ReportFrames(state, world, changed, allocations);
}
BENCHMARK(GameFrameWithBallsFalling)->Unit(benchmark::kMicrosecond);

// A full board with a six-ball chain selected and its line drawn over the balls.
void GameFrameWithAChainLine(benchmark::State& state)
{
    GameWorld world(false);
    world.SelectSixChain(false);
    world.Seconds(0.5);
    const long long changed = world.presenter.changed;
    const long long allocations = Bench::AllocationCounter::Count();
    for (auto _ : state)
    {
        world.Frame();
    }
    ReportFrames(state, world, changed, allocations);
}
BENCHMARK(GameFrameWithAChainLine)->Unit(benchmark::kMicrosecond);

} // namespace
