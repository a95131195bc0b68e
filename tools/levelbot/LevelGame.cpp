/*
 * Builds a whole game in a fresh runtime and plays one level of it to the end with scripted
 * touches. Play writes a save that opens the level, seeds both random generators, builds the scene
 * and then loops: wait for the board to rest, choose a command from the lesson step or from a
 * BotBoard snapshot, execute it, and run frames until the next move may start. All waiting is
 * measured in the runtime's game time, not wall time. The outcome is read from the level's record
 * and the top pop-up once the loop ends.
 */
#include "LevelGame.h"

#include "BotBoard.h"

#include "app/GameScene.h"
#include "board/BallsGenerator.h"
#include "board/BallsManager.h"
#include "board/LevelConfig.h"
#include "driver/GameBindings.h"
#include "driver/GameLookup.h"
#include "driver/ScriptDriver.h"
#include "engine/Runtime.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "levels/ClassicGameData.h"
#include "levels/ColorGameData.h"
#include "levels/TimeGameData.h"
#include "platform/headless/HeadlessLoop.h"
#include "play/AbstractGame.h"
#include "play/GameplayController.h"
#include "ui/LevelCompletePopUp.h"

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace LevelBot
{

namespace
{

/** how long a bot waits on a board without a chain before it gives up */
constexpr double kStuckSeconds = 5.0;

// Searches the scene roots in order and takes the first board found; null when no root holds one,
// which Play turns into a lost game.
Managers::BallsManager* FindBoard(Engine::Runtime& runtime)
{
    for (const auto& root : runtime.scene().roots())
    {
        if (auto* found = root->GetComponentInChildren<Managers::BallsManager>())
        {
            return found;
        }
    }
    return nullptr;
}

// Writes the cells as x y pairs in drag order: the path (2,3), (2,4) gives "chain 2 3 2 4".
std::string ChainCommand(const BotBoard::Path& path)
{
    std::string command = "chain";
    for (const auto& cell : path)
    {
        command += " " + std::to_string(cell.x) + " " + std::to_string(cell.y);
    }
    return command;
}

/** the colours a colour challenge still wants; empty (any colour) in the other modes */
std::set<Model::BallType> WantedColours(const Model::CustomGameData* record)
{
    std::set<Model::BallType> wanted;
    if (const auto* colour = dynamic_cast<const Model::ColorGameData*>(record))
    {
        for (const auto& [type, count] : colour->currentTarget)
        {
            // A colour whose count has reached 0 is left out, so the greedy bot stops favouring
            // it.
            if (count > 0)
            {
                wanted.insert(type);
            }
        }
    }
    return wanted;
}

// Reads what is left from whichever record type the level uses; an unknown or null record gives 0.
double Left(const Model::CustomGameData* record)
{
    if (const auto* classic = dynamic_cast<const Model::ClassicGameData*>(record))
    {
        return classic->movesCount;
    }
    if (const auto* colour = dynamic_cast<const Model::ColorGameData*>(record))
    {
        return colour->movesCount;
    }
    if (const auto* timed = dynamic_cast<const Model::TimeGameData*>(record))
    {
        // The panel shows whole seconds rounded up.
        return std::ceil(std::max(0.0f, timed->currentTime));
    }
    return 0.0;
}

// The classic and time records already count upwards, but a colour record counts down, so its
// total is the starting targets minus what remains.
std::int32_t Collected(const Model::CustomGameData* record)
{
    if (const auto* classic = dynamic_cast<const Model::ClassicGameData*>(record))
    {
        return classic->currentTarget;
    }
    if (const auto* timed = dynamic_cast<const Model::TimeGameData*>(record))
    {
        return timed->currentTarget;
    }
    std::int32_t collected = 0;
    if (const auto* colour = dynamic_cast<const Model::ColorGameData*>(record);
        colour != nullptr && colour->targets)
    {
        for (const auto& [type, count] : *colour->targets)
        {
            // A colour missing from the remaining targets counts as fully collected. With targets
            // Red 8 and Blue 8, and only Red 3 remaining, the sum is 5 + 8 = 13.
            const auto left = colour->currentTarget.find(type);
            collected += count - (left != colour->currentTarget.end() ? left->second : 0);
        }
    }
    return collected;
}

/** the lesson step the controller is teaching, or null */
const Model::Tutorial* LessonStep(const Gameplay::GameplayController& controller)
{
    const Model::LevelConfig* config = controller.lvlConfig();
    if (config == nullptr || !config->IsTutorial())
    {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(controller.TutorialIndex());
    // An index past the last step means the lesson has been taught, and null sends the bot back to
    // ordinary play.
    return index < config->TutorialBalls().size() ? &config->TutorialBalls()[index] : nullptr;
}

// Wipes the folder first, so nothing a former game stored there reaches this one. The zero-based
// level doubles as the number of completed levels: level 11 is opened by a save with 11 completed.
void WriteSave(const std::filesystem::path& folder, std::int32_t level)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "save.json") << R"({"completedLevelsCount":)" << level
                                        << R"(,"bombsCount":15,"isMusicOn":false,"isSoundsOn":false})";
    // The bots know every goal: no goal card stands between them and the board.
    std::ofstream(folder / "prefs.json")
        << R"({"goal_card_classic":1,"goal_card_time":1,"goal_card_color":1})";
}

} // namespace

GameResult LevelGame::Play(const GameRequest& request) const
{
    // The save and the engine's seed come before the runtime and the scene are made, so that the
    // level starts from this save and its random draws follow from the request.
    WriteSave(_folders.save, request.level);
    Engine::Random::Seed(request.seed);
    // The bot has a generator of its own, so its choices draw nothing from the engine's sequence.
    // It is derived from the same seed, which keeps a game repeatable: seed 7 gives 7 * 7919 + 17
    // = 55450.
    std::mt19937 rng(static_cast<std::mt19937::result_type>(request.seed * 7919u + 17u));

    Engine::RuntimeOptions options;
    options.dataPath = _folders.data;
    options.persistentDataPath = _folders.save;
    options.assetPath = _folders.assets;
    Engine::Runtime runtime(std::move(options));
    Platform::HeadlessLoop loop(runtime, nullptr);
    Managers::GameScene::Build(runtime);
    std::ostringstream out;
    std::ostringstream errors;
    Driver::ScriptDriver driver(runtime, loop, out, errors);
    Driver::LaunchOptions launch;
    launch.headless = true;
    Driver::RegisterGameBindings(driver, launch, [](const std::string&) {});
    Driver::GameLookup lookup(runtime);
    driver.RunFrames(1);

    GameResult result;
    Managers::BallsManager* board = FindBoard(runtime);
    Gameplay::GameplayController* controller = lookup.Gameplay();
    // If the scene lacks a part or has opened another level, the default result goes back: a loss
    // with no moves and nothing collected.
    if (board == nullptr || board->Generator() == nullptr || controller == nullptr ||
        controller->CurrentLvlId() != request.level)
    {
        return result;
    }
    const Gameplay::BallsGenerator& generator = *board->Generator();
    const bool timed = dynamic_cast<const Model::TimeGameData*>(lookup.Record()) != nullptr;
    const double start = runtime.time().time();
    // Negative means the bot is not stuck; otherwise the game time at which it first found no
    // chain.
    double stuckSince = -1.0;
    // The time limit ends a game that neither wins nor loses; as the level is then not in its end
    // mode, it counts as lost.
    while (!controller->isInLevelEndMode() && runtime.time().time() - start < kGiveUpSeconds)
    {
        // No command is chosen while balls are still falling in, since a snapshot taken then would
        // not show the board the touch will meet.
        if (generator.IsRefilling())
        {
            driver.RunFrames(1);
            continue;
        }
        // Taken before the command runs, so the pace covers the drag itself and the refill after
        // it.
        const double moveStart = runtime.time().time();
        std::string command;
        // A bomb step without cells asks for the bomb button, one with cells for a tap on the
        // first of them. Neither adds to the moves, which count chains only.
        if (const Model::Tutorial* step = LessonStep(*controller); step != nullptr && step->UsingBomb())
        {
            const auto& cells = step->BallsPos();
            command = cells.empty()
                          ? "click bomb"
                          : "tap " + std::to_string(cells.front().x) + " " + std::to_string(cells.front().y);
        }
        else if (const Model::Tutorial* shown = LessonStep(*controller); shown != nullptr && shown->IsLoop())
        {
            // A loop step is done only by closing its loop, which the bots never do by themselves.
            command = ChainCommand(shown->BallsPos());
            ++result.moves;
        }
        else
        {
            // A new snapshot for each move, as every chain changes the board.
            const BotBoard seen = BotBoard::Of(generator);
            // During a lesson the greedy bot passes an empty set, which means any colour, instead
            // of the colours still wanted.
            const bool inLesson = LessonStep(*controller) != nullptr;
            const BotBoard::Path path =
                request.bot == BotKind::Greedy
                    ? seen.LongestChain(
                          inLesson ? std::set<Model::BallType>{} : WantedColours(lookup.Record()), rng)
                    : seen.RandomChain(rng);
            BotBoard::Path chosen = path;
            // When no wanted colour has a chain, the greedy bot plays the longest of any colour,
            // which spends a move but changes the board.
            if (chosen.empty() && request.bot == BotKind::Greedy)
            {
                chosen = seen.LongestChain({}, rng);
            }
            if (chosen.empty())
            {
                // The clock starts at the first look without a chain and keeps running over the
                // frames that follow; any chain found resets it. Beyond five seconds of game time
                // the game is abandoned and counts as lost.
                if (stuckSince < 0.0)
                {
                    stuckSince = moveStart;
                }
                if (moveStart - stuckSince > kStuckSeconds)
                {
                    break;
                }
                driver.RunFrames(1);
                continue;
            }
            stuckSince = -1.0;
            command = ChainCommand(chosen);
            ++result.moves;
        }
        // The loop below runs a frame before it tests anything, so the command can take effect
        // before the board is asked whether it is refilling. At a pace of 1.5 s, a board at rest
        // after 0.9 s still waits out the other 0.6 s, while one that needs 2 s delays the next
        // press until then.
        driver.Execute(command);
        // The board takes the next touch only at rest; in a time challenge a move also takes the pace.
        do
        {
            driver.RunFrames(1);
        } while (!controller->isInLevelEndMode() &&
                 (generator.IsRefilling() || (timed && runtime.time().time() - moveStart < request.pace)));
    }
    // Filled in for lost games too, so the average balls per move covers every game.
    result.collected = Collected(lookup.Record());
    // The end mode alone doesn't tell a win from a loss; the level-complete pop-up on top does.
    result.won = controller->isInLevelEndMode() &&
                 dynamic_cast<UISystem::LevelCompletePopUp*>(lookup.TopPopUp()) != nullptr;
    if (result.won)
    {
        result.left = Left(lookup.Record());
    }
    return result;
}

} // namespace LevelBot
