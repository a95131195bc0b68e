// The board's costs: the idle hint's chain search on a full board, one whole move from the collection
// of a six-ball chain until the board is at rest again, and the heap allocations of an idle frame.

#include "app/GameManager.h"
#include "app/GameSettings.h"
#include "app/Injector.h"
#include "board/BallConfigLoader.h"
#include "board/BallController.h"
#include "board/BallsGenerator.h"
#include "board/BallsManager.h"
#include "board/BallsSelector.h"
#include "board/BoardBuilder.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "levels/GameplayController.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

// The counting operator new pairs with free in operator delete; GCC cannot see that once both are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace
{

std::atomic<long long> gAllocations{0};

} // namespace

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

constexpr double kFrame = 1.0 / 120.0;

/** A headless engine with the board built and started as the game does it. */
class BoardWorld
{
public:
    explicit BoardWorld(Model::GameSettings settings = {})
        : _save(std::filesystem::temp_directory_path() / "linkfall-bench"), _runtime(Options(_save))
    {
        Engine::Log::SetEcho(false);
        Engine::Random::Seed(3);
        auto& game = Engine::GameObject::Create(_runtime, "Game", &_runtime.canvas());
        gameManager = &game.AddComponent<Managers::GameManager>();
        auto& area = Engine::GameObject::Create(_runtime, "BoardArea", &game);
        area.rectTransform().SetCentered({1000.0f, 1170.0f});
        board = Managers::BoardBuilder::Build(_runtime, area, settings, Model::BallConfigLoader::Defaults(),
                                              _injector, {});
        controller = &game.AddComponent<Gameplay::GameplayController>(board.balls, &_injector);
        _injector.AddInjectionObject(*gameManager);
        _injector.AddInjectionObject(*controller);
        for (auto* service : board.Services())
        {
            _injector.AddInjectionObject(service);
        }
        gameManager->LoadData();
        controller->Setup(*gameManager);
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
    Managers::GameManager* gameManager = nullptr;
    Gameplay::GameplayController* controller = nullptr;

private:
    static Engine::RuntimeOptions Options(const std::filesystem::path& save)
    {
        Engine::RuntimeOptions options;
        options.persistentDataPath = save;
        return options;
    }

    std::filesystem::path _save;
    Services::Injector _injector;
    Engine::Runtime _runtime;
};

Model::GameSettings NoHint()
{
    Model::GameSettings settings;
    settings.firstChainAnimationTime = 1.0e9f;
    settings.secondChainAnimationTime = 1.0e9f;
    return settings;
}

void FindLongestChainOnAFullBoard(benchmark::State& state)
{
    Model::GameSettings settings;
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
    const long long before = gAllocations.load();
    for (auto _ : state)
    {
        world.runtime().Frame(kFrame);
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(IdleFrameWithTheBoardAtRest);

} // namespace
