/*
 * Lets a script play and read the board: commands turn cells into pointer input, a control uses
 * the bomb, and named fields report state as json. Registration only stores handlers; each handler
 * looks up its component in the scene when it runs, so it can be registered before the board
 * exists. The pointer commands share one BoardPointer, which checks the cell, queues an input
 * event and runs a frame. A field that finds no component gives null, which a script can tell from
 * an empty or false value.
 */
#include "driver/BoardBindings.h"

#include "board/BallController.h"
#include "board/BallSymbols.h"
#include "board/BallsGenerator.h"
#include "board/BallsManager.h"
#include "board/BallsSelector.h"
#include "board/GridManager.h"
#include "board/PoolManager.h"
#include "driver/ScriptDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "play/GameplayController.h"

#include <charconv>
#include <map>
#include <memory>

namespace Driver
{

namespace
{

// Asks the scene's roots in order and stops at the first match, so with two components of one type
// the earlier root wins. Null when no root has one, which callers must check. Nothing is cached,
// so a later call sees a changed scene.
template <typename T> T* FindInScene(Engine::Runtime& runtime)
{
    for (const auto& root : runtime.scene().roots())
    {
        if (T* found = root->GetComponentInChildren<T>())
        {
            return found;
        }
    }
    return nullptr;
}

// The number must use up the whole text: "12" passes, "3x" stops at the x and fails. "-1" passes
// too and is left to the caller's range check.
bool ParseInt(const std::string& text, int& out)
{
    const char* end = text.data() + text.size();
    // Empty text also ends the parse at its end, so only the second test turns it down.
    return std::from_chars(text.data(), end, out).ptr == end && !text.empty();
}

/** The pointer as the commands move it: one input event per command, as a quick finger gives. */
class BoardPointer
{
public:
    explicit BoardPointer(ScriptDriver& driver) : _driver(driver) {}

    /** the centre of a cell in world space; false and the reason when there is no such cell */
    bool CellPosition(const std::vector<std::string>& args, std::size_t first, Engine::Vector2& out,
                      std::string& error)
    {
        int row = 0;
        int column = 0;
        // The size test comes first, because the two words are read by index. first is the place
        // of the row word: the third cell of a chain has first = 4 and needs at least 6 words.
        if (args.size() < first + 2 || !ParseInt(args[first], row) || !ParseInt(args[first + 1], column))
        {
            error = "needs a row and a column, e.g. 0 3";
            return false;
        }
        auto* grid = FindInScene<Managers::GridManager>(_driver.runtime());
        if (grid == nullptr)
        {
            error = "there is no board";
            return false;
        }
        // Counts are one past the last index: on a board of 8 rows, row 7 is the last one
        // accepted.
        if (row < 0 || column < 0 || row >= grid->RowCount() || column >= grid->ColumnCount())
        {
            error = "cell " + args[first] + " " + args[first + 1] + " is outside the board (" +
                    std::to_string(grid->RowCount()) + " rows, " + std::to_string(grid->ColumnCount()) +
                    " columns)";
            return false;
        }
        out = grid->GetPointRect(row, column)->WorldPosition();
        return true;
    }

    // Remembers the place for a later Release, then runs one frame so the press is processed
    // before another event is queued.
    void Press(Engine::Vector2 position)
    {
        _position = position;
        _driver.runtime().input().QueuePointerDown(position);
        _driver.RunFrames(1);
    }

    // Also updates the remembered place, so a release after a drag happens at the last cell and
    // not at the first.
    void Move(Engine::Vector2 position)
    {
        _position = position;
        _driver.runtime().input().QueuePointerMove(position);
        _driver.RunFrames(1);
    }

    // Takes no position: the pointer goes up where the last Press or Move left it. After press 0 3
    // and move 0 4 that is cell 0 4.
    void Release()
    {
        _driver.runtime().input().QueuePointerUp(_position);
        _driver.RunFrames(1);
    }

private:
    ScriptDriver& _driver;
    Engine::Vector2 _position;
};

/** the board as rows of cells, each cell what `describe` makes of its ball (null for none); null before
 *  the board exists */
template <typename Describe> nlohmann::json EachCell(Engine::Runtime& runtime, Describe describe)
{
    auto* manager = FindInScene<Managers::BallsManager>(runtime);
    // The manager can be there before its generator, so both are tested.
    if (manager == nullptr || manager->Generator() == nullptr)
    {
        return nullptr;
    }
    const auto* generator = manager->Generator();
    // Row 0 comes first, and a board of 2 rows and 3 columns gives two arrays of three entries.
    nlohmann::json rows = nlohmann::json::array();
    for (int row = 0; row < generator->RowCount(); ++row)
    {
        nlohmann::json cells = nlohmann::json::array();
        for (int column = 0; column < generator->ColumnCount(); ++column)
        {
            const auto* ball = generator->GetBall(row, column);
            // An empty cell still gets an entry, so an entry's place in the array stays equal to
            // its column.
            cells.push_back(ball != nullptr ? describe(*ball) : nlohmann::json(nullptr));
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

nlohmann::json BoardField(Engine::Runtime& runtime)
{
    return EachCell(runtime, [](const auto& ball)
                    { return nlohmann::json(std::string(Model::BallTypeName(ball.BallData().Type()))); });
}

/** Each cell's ball as its own record sees it: [row, column, ball], the ball numbered in the order the
 *  driver first met it, so a ball in two cells or a record naming another cell shows. */
class BallRecords
{
public:
    nlohmann::json Field(Engine::Runtime& runtime)
    {
        return EachCell(
            runtime,
            [this](const auto& ball)
            {
                // Balls live as long as the board, so an address names one ball for the whole run.
                const auto [found, added] = _numbers.try_emplace(&ball, static_cast<int>(_numbers.size()));
                // The first two numbers are what the ball's record claims, while the place in the
                // outer arrays is where the generator holds it. [2, 3, 4] found at row 2, column 3
                // agrees; found elsewhere, the record and the board differ.
                return nlohmann::json{ball.BallData().Row(), ball.BallData().Column(), found->second};
            });
    }

private:
    // Numbers start at 0 and follow the size of the map, so a ball already met keeps its number
    // and uses up no new one.
    std::map<const Gameplay::BallController*, int> _numbers;
};

nlohmann::json SelectionField(Engine::Runtime& runtime)
{
    auto* manager = FindInScene<Managers::BallsManager>(runtime);
    if (manager == nullptr || manager->Selector() == nullptr)
    {
        return nullptr;
    }
    // Stays an empty array when nothing is selected; null is kept for a missing board.
    nlohmann::json cells = nlohmann::json::array();
    if (const auto selected = manager->Selector()->SelectedBalls())
    {
        for (const auto* ball : *selected)
        {
            // Two numbers in braces become a json array, so balls chained along row 0 read [[0,
            // 0], [0, 1], [0, 2]].
            cells.push_back({ball->BallData().Row(), ball->BallData().Column()});
        }
    }
    return cells;
}

} // namespace

void RegisterBoardBindings(ScriptDriver& driver)
{
    // Shared by the five pointer commands, so a release finds the place an earlier press or move
    // stored. The handlers' copies keep it alive after this function returns.
    auto pointer = std::make_shared<BoardPointer>(driver);
    // The handlers below hold a reference to the runtime itself, so it must outlive them.
    Engine::Runtime& runtime = driver.runtime();

    driver.RegisterCommand("press",
                           [pointer](const std::vector<std::string>& args, std::string& error)
                           {
                               Engine::Vector2 position;
                               // A wrong number of words skips CellPosition, which then leaves no
                               // reason of its own.
                               if (args.size() != 2 || !pointer->CellPosition(args, 0, position, error))
                               {
                                   // Keeps the precise reason from CellPosition, such as a cell
                                   // outside the board, and falls back to the usage text only when
                                   // there is none.
                                   error = error.empty() ? "needs a row and a column, e.g. press 0 3" : error;
                                   return false;
                               }
                               pointer->Press(position);
                               return true;
                           });
    driver.RegisterCommand("move",
                           [pointer](const std::vector<std::string>& args, std::string& error)
                           {
                               Engine::Vector2 position;
                               if (args.size() != 2 || !pointer->CellPosition(args, 0, position, error))
                               {
                                   error = error.empty() ? "needs a row and a column, e.g. move 0 4" : error;
                                   return false;
                               }
                               // Does not ask for a press first: a move on its own is sent as it
                               // is.
                               pointer->Move(position);
                               return true;
                           });
    driver.RegisterCommand("release",
                           [pointer](const std::vector<std::string>& args, std::string& error)
                           {
                               if (!args.empty())
                               {
                                   error = "takes no arguments";
                                   return false;
                               }
                               pointer->Release();
                               return true;
                           });
    driver.RegisterCommand("chain",
                           [pointer](const std::vector<std::string>& args, std::string& error)
                           {
                               // One pair is enough: it presses and releases on the same cell with
                               // no move between, as tap does.
                               if (args.size() < 2 || args.size() % 2 != 0)
                               {
                                   error = "needs pairs of row and column, e.g. chain 0 0 0 1 0 2";
                                   return false;
                               }
                               // Check every cell first, so a bad one leaves the board untouched.
                               std::vector<Engine::Vector2> positions(args.size() / 2);
                               // Pair i starts at word 2 * i, so six words fill three positions
                               // from words 0, 2 and 4.
                               for (std::size_t i = 0; i < positions.size(); ++i)
                               {
                                   if (!pointer->CellPosition(args, i * 2, positions[i], error))
                                   {
                                       return false;
                                   }
                               }
                               // Each step runs its own frame: chain 0 0 0 1 0 2 is a press, two
                               // moves and a release, four frames in all.
                               pointer->Press(positions.front());
                               for (std::size_t i = 1; i < positions.size(); ++i)
                               {
                                   pointer->Move(positions[i]);
                               }
                               pointer->Release();
                               return true;
                           });
    driver.RegisterCommand("tap",
                           [pointer](const std::vector<std::string>& args, std::string& error)
                           {
                               Engine::Vector2 position;
                               if (args.size() != 2 || !pointer->CellPosition(args, 0, position, error))
                               {
                                   error = error.empty() ? "needs a row and a column, e.g. tap 2 3" : error;
                                   return false;
                               }
                               // Press and release fall in separate frames, so the board sees the
                               // pointer down before it goes up.
                               pointer->Press(position);
                               pointer->Release();
                               return true;
                           });

    // Calls the controller directly instead of pointing at a button, and unlike the pointer
    // commands runs no frame itself. False means there is no gameplay controller in the scene.
    driver.RegisterControl("bomb",
                           [&runtime]
                           {
                               auto* controller = FindInScene<Gameplay::GameplayController>(runtime);
                               if (controller == nullptr)
                               {
                                   return false;
                               }
                               controller->UseBomb();
                               return true;
                           });

    driver.RegisterField("board", [&runtime] { return BoardField(runtime); });
    driver.RegisterField("selection", [&runtime] { return SelectionField(runtime); });
    // The records live in the handler, not in one call, so a ball keeps its number from one
    // reading to the next and a script can follow it across the board.
    driver.RegisterField("ballRecords", [&runtime, records = std::make_shared<BallRecords>()]
                         { return records->Field(runtime); });
    // The return type is spelled out because the branches return null and a bool, which could not
    // be deduced as one type.
    driver.RegisterField("animating",
                         [&runtime]() -> nlohmann::json
                         {
                             auto* manager = FindInScene<Managers::BallsManager>(runtime);
                             if (manager == nullptr || manager->Generator() == nullptr)
                             {
                                 return nullptr;
                             }
                             return manager->Generator()->IsRefilling();
                         });
    // Counts the active balls the pool made, wherever they are, so it can differ from the number
    // of filled cells in the board field.
    driver.RegisterField("ballsInPlay",
                         [&runtime]() -> nlohmann::json
                         {
                             auto* pool = FindInScene<Managers::PoolManager>(runtime);
                             if (pool == nullptr)
                             {
                                 return nullptr;
                             }
                             return pool->BallsInPlay();
                         });
    driver.RegisterField("symbols",
                         [&runtime]() -> nlohmann::json
                         {
                             auto* symbols = FindInScene<Gameplay::BallSymbols>(runtime);
                             if (symbols == nullptr)
                             {
                                 return nullptr;
                             }
                             return symbols->IsShown();
                         });
    // Needs only the manager, so it can answer while the board field is still null for want of a
    // generator.
    driver.RegisterField("bombArmed",
                         [&runtime]() -> nlohmann::json
                         {
                             auto* manager = FindInScene<Managers::BallsManager>(runtime);
                             if (manager == nullptr)
                             {
                                 return nullptr;
                             }
                             return manager->IsBombSelected();
                         });
}

} // namespace Driver
