/*
 * Fills the board, finds chains on it and refills columns after balls are removed. _grid holds a
 * ball or null for each cell, row 0 at the bottom, and a ball's record repeats its cell, so the
 * two must change together. Generate fills the board at once; after removals FillBoard starts a
 * RepositionDown routine for a column with a gap. That routine alternates CloseColumn and
 * DropNewBalls until the column is full, then collects special balls from the bottom row and
 * starts over if its own column has a gap. The table holds the final cells while the balls are
 * still falling.
 */
#include "board/BallsGenerator.h"

#include "board/BallController.h"
#include "board/GridManager.h"
#include "board/PoolManager.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "services/Yielders.h"

#include <algorithm>

namespace Gameplay
{

BallsGenerator::BallsGenerator(std::vector<Model::BallConfig> ballConfigs,
                               Model::BallConfig specialBallConfig, Managers::GridManager& gridManager,
                               Managers::PoolManager& poolManager, Engine::Component& behaviour)
    : ballConfigs(std::move(ballConfigs)), specialBallConfig(std::move(specialBallConfig)),
      gridManager(gridManager), poolManager(poolManager), behaviour(behaviour)
{
    SetIsAnimating(false);
    EnsureTable();
    // One counter per column, indexed by column number in IsColumnRefilling and RepositionDown.
    _columnRefills.assign(static_cast<std::size_t>(std::max(ColumnCount(), 0)), 0);
}

BallsGenerator::~BallsGenerator()
{
    // The routines live in the host's scheduler; they must not outlive the state they use.
    for (Engine::RoutineHandle& handle : _refills)
    {
        behaviour.StopCoroutine(handle);
    }
}

std::int32_t BallsGenerator::RowCount() const
{
    return gridManager.RowCount();
}

std::int32_t BallsGenerator::ColumnCount() const
{
    return gridManager.ColumnCount();
}

bool BallsGenerator::InGrid(std::int32_t row, std::int32_t column) const
{
    // The row is checked before it is used as an index, and the column is measured against that
    // row. After ClearAllBalls the table is empty and every cell counts as outside.
    return row >= 0 && column >= 0 && static_cast<std::size_t>(row) < _grid.size() &&
           static_cast<std::size_t>(column) < _grid[static_cast<std::size_t>(row)].size();
}

bool BallsGenerator::IsColumnRefilling(std::int32_t column) const
{
    return column >= 0 && static_cast<std::size_t>(column) < _columnRefills.size() &&
           _columnRefills[static_cast<std::size_t>(column)] > 0;
}

BallController* BallsGenerator::GetBall(std::int32_t row, std::int32_t column) const
{
    return InGrid(row, column) ? _grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]
                               : nullptr;
}

// Raises an event on every call, even when the value stays the same.
void BallsGenerator::SetIsAnimating(bool value)
{
    isAnimating = value;
    if (value)
    {
        OnFillAnimationBegin.Raise();
    }
    else
    {
        OnFillAnimationEnd.Raise();
    }
}

// Fills a table only while it is empty, so balls already placed are kept. Clamping to 0 stops a
// negative count from turning into a huge size.
void BallsGenerator::EnsureTable()
{
    const auto rows = static_cast<std::size_t>(std::max(RowCount(), 0));
    const auto columns = static_cast<std::size_t>(std::max(ColumnCount(), 0));
    if (_grid.empty())
    {
        _grid.assign(rows, std::vector<BallController*>(columns, nullptr));
    }
    if (_flat.empty())
    {
        _flat.assign(rows * columns, nullptr);
    }
}

void BallsGenerator::RebuildFlat()
{
    const std::int32_t columns = ColumnCount();
    for (std::int32_t row = 0; row < RowCount(); ++row)
    {
        for (std::int32_t column = 0; column < columns; ++column)
        {
            // Row by row: with 5 columns, row 2 and column 3 land at 2 * 5 + 3 = 13.
            const auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                               static_cast<std::size_t>(column);
            if (index < _flat.size())
            {
                _flat[index] = GetBall(row, column);
            }
        }
    }
}

BallController* BallsGenerator::TakeBall()
{
    auto* pool = poolManager.Ball();
    BallController* ball = pool != nullptr ? pool->GetInstance() : nullptr;
    if (ball == nullptr)
    {
        Engine::Log::Error("The ball pool gave no ball");
        return nullptr;
    }
    // Activation comes before the caller's Setup, so the ball subscribes to the pointer first and
    // Setup can still disconnect a special one.
    ball->gameObject().SetActive(true);
    return ball;
}

Model::BallData BallsGenerator::RandomBallData(std::int32_t row, std::int32_t column) const
{
    const int index = Engine::Random::Range(0, static_cast<int>(ballConfigs.size()));
    // Without any configured kinds the ball gets the default record, placed in the right cell.
    Model::BallData data =
        ballConfigs.empty() ? Model::BallData{} : ballConfigs[static_cast<std::size_t>(index)].BallData();
    data.SetupGridPos(row, column);
    return data;
}

void BallsGenerator::PlaceNewBall(BallController& ball, std::int32_t row, std::int32_t column,
                                  bool keepAtAnchor)
{
    ball.Setup(RandomBallData(row, column));
    if (keepAtAnchor)
    {
        ball.Rect().SetAnchoredPosition({0.0f, 0.0f});
    }
    ball.Rect().SetParent(gridManager.GetPointRect(row, column), false);
}

// Meant for an empty table: it writes over cells without returning a ball that was there to the
// pool. A cell for which the pool gives no ball stays null.
void BallsGenerator::Generate()
{
    EnsureTable();
    for (std::int32_t row = 0; row < RowCount(); ++row)
    {
        for (std::int32_t column = 0; column < ColumnCount(); ++column)
        {
            BallController* ball = TakeBall();
            if (ball == nullptr)
            {
                continue;
            }
            PlaceNewBall(*ball, row, column, true);
            SetCell(row, column, ball);
        }
    }
    MakeBallsChain(6);
    RebuildFlat();
}

// Walks minLenght steps from a random cell and gives the balls on its way one random kind, so a
// new board starts with a run to select. Example on 5 x 5 from row 1, column 2, going up: (1,2),
// (2,2), (3,2), (4,2), then the top edge turns it right to (4,3) and (4,4).
void BallsGenerator::MakeBallsChain(int minLenght)
{
    const std::int32_t rows = RowCount();
    const std::int32_t columns = ColumnCount();
    const int configIndex = Engine::Random::Range(0, static_cast<int>(ballConfigs.size()));
    std::int32_t r = Engine::Random::Range(0, rows);
    std::int32_t c = Engine::Random::Range(0, columns);
    const int a = Engine::Random::Range(0, 2);
    const int b = Engine::Random::Range(0, 2);
    const int d = Engine::Random::Range(0, 2);
    // Maps a draw of 0 or 1 to a step of -1 or +1.
    std::int32_t dr = 2 * a - 1;
    std::int32_t dc = 2 * b - 1;
    bool vertical = d == 0;
    if (ballConfigs.empty())
    {
        return;
    }
    const Model::BallConfig& config = ballConfigs[static_cast<std::size_t>(configIndex)];

    // Steps one row up, or down when there is no row above, and goes on vertically in that
    // direction.
    auto horizontalEdgeTurn = [&]
    {
        if (r + 1 < rows)
        {
            r += 1;
            dr = 1;
        }
        else if (r - 1 >= 0)
        {
            r -= 1;
            dr = -1;
        }
        vertical = true;
    };

    for (int step = 0; step < minLenght; ++step)
    {
        if (BallController* ball = GetBall(r, c))
        {
            // The asset's record carries no real cell, so the ball's own cell is written in before
            // Setup replaces its record.
            Model::BallData data = config.BallData();
            data.SetupGridPos(r, c);
            ball->Setup(data);
        }
        if (vertical)
        {
            // Inner rows go straight on. An edge row, including one the walk starts in, turns
            // sideways, to the right where possible; a single column has no side and sends the
            // walk back along itself.
            if (r >= 1 && r <= rows - 2)
            {
                r += dr;
            }
            else if (columns == 1)
            {
                horizontalEdgeTurn();
            }
            else if (c + 1 < columns)
            {
                c += 1;
                dc = 1;
                vertical = false;
            }
            else if (c - 1 >= 0)
            {
                c -= 1;
                dc = -1;
                vertical = false;
            }
        }
        else if (c >= 1 && c <= columns - 2)
        {
            c += dc;
        }
        else
        {
            horizontalEdgeTurn();
        }
    }
}

// Follows equal neighbours upwards first and to the right otherwise. It never goes left or down,
// so it cannot meet a cell twice and needs no visited check. A lone ball is not a chain and gives
// an empty result.
BallsGenerator::Chain BallsGenerator::FindChainAt(std::int32_t row, std::int32_t column) const
{
    Chain chain;
    BallController* current = GetBall(row, column);
    if (current == nullptr)
    {
        return chain;
    }
    chain.push_back(current);
    for (;;)
    {
        const Model::BallType type = current->BallData().Type();
        // Up has priority: the continue asks for the next row again before a step to the right is
        // considered.
        if (row + 1 < RowCount())
        {
            BallController* above = GetBall(row + 1, column);
            if (above != nullptr && above->BallData().Type() == type)
            {
                chain.push_back(above);
                current = above;
                ++row;
                continue;
            }
        }
        if (column + 1 >= ColumnCount())
        {
            break;
        }
        BallController* next = GetBall(row, column + 1);
        if (next == nullptr || next->BallData().Type() != type)
        {
            break;
        }
        chain.push_back(next);
        current = next;
        ++column;
    }
    if (chain.size() < 2)
    {
        chain.clear();
    }
    return chain;
}

BallsGenerator::Chain BallsGenerator::FindLongestChain() const
{
    Chain best;
    for (std::int32_t row = 0; row < RowCount(); ++row)
    {
        for (std::int32_t column = 0; column < ColumnCount(); ++column)
        {
            Chain found = FindChainAt(row, column);
            if (found.empty())
            {
                continue;
            }
            // Strictly longer, so among equals the first start wins, counted from the bottom row
            // and from the left.
            if (best.empty() || found.size() > best.size())
            {
                best = std::move(found);
            }
        }
    }
    // The extra steps are added to the winner alone; the comparison above uses the lengths without
    // them.
    return CompleteChain(std::move(best));
}

bool BallsGenerator::IsInChain(const Chain& chain, const BallController* ball) const
{
    return std::find(chain.begin(), chain.end(), ball) != chain.end();
}

// Extends the chain greedily from its last ball, trying down, left, up and right, and takes the
// first equal neighbour that is not in it yet. It does not go back on a choice, so it ends at the
// first dead end. The start comes from the last ball's record, which must match its cell in the
// table.
BallsGenerator::Chain BallsGenerator::CompleteChain(Chain chain) const
{
    if (chain.empty())
    {
        return chain;
    }
    const Model::BallData last = chain.back()->BallData();
    std::int32_t row = last.Row();
    std::int32_t column = last.Column();
    const Model::BallType type = last.Type();
    static constexpr std::int32_t kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (;;)
    {
        bool extended = false;
        for (const auto& step : kSteps)
        {
            BallController* next = GetBall(row + step[0], column + step[1]);
            // With all four directions open the walk could return to its own balls; this test
            // prevents that and ensures that the loop ends.
            if (next != nullptr && next->BallData().Type() == type && !IsInChain(chain, next))
            {
                chain.push_back(next);
                row += step[0];
                column += step[1];
                extended = true;
                break;
            }
        }
        if (!extended)
        {
            return chain;
        }
    }
}

void BallsGenerator::RemoveBall(std::int32_t row, std::int32_t column)
{
    SetCell(row, column, nullptr);
}

void BallsGenerator::SetCell(std::int32_t row, std::int32_t column, BallController* ball)
{
    if (InGrid(row, column))
    {
        _grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = ball;
    }
}

void BallsGenerator::DestroyBallAt(std::int32_t row, std::int32_t column)
{
    BallController* ball = GetBall(row, column);
    if (ball == nullptr)
    {
        return;
    }
    // Consume does not touch the table, so the cell has to be emptied as well; otherwise it would
    // still point to a ball that lies in the pool.
    ball->Consume(poolManager);
    RemoveBall(row, column);
}

// Goes by the size of the table itself, not by RowCount and ColumnCount. The emptied tables make
// EnsureTable build new ones at the next Generate.
void BallsGenerator::ClearAllBalls()
{
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(_grid.size()); ++row)
    {
        for (std::int32_t column = 0;
             column < static_cast<std::int32_t>(_grid[static_cast<std::size_t>(row)].size()); ++column)
        {
            if (BallController* ball = GetBall(row, column))
            {
                ball->Consume(poolManager);
            }
        }
    }
    _grid.clear();
    _flat.clear();
}

void BallsGenerator::FillBoard()
{
    // Drops handles of finished routines, so the list does not grow with each refill and keeps
    // those that StopRefills may have to stop.
    std::erase_if(_refills, [this](const Engine::RoutineHandle& handle)
                  { return !behaviour.runtime().scheduler().IsRunning(handle); });
    for (std::int32_t column = 0; column < ColumnCount(); ++column)
    {
        // Two routines in one column would both drop a ball into its top cell, and the second would
        // hide the first from the table for good; the running one takes the gap in instead.
        if (!IsColumnRefilling(column) && LowestEmptyRow(column) >= 0)
        {
            _refills.push_back(behaviour.StartCoroutine(RepositionDown(column)));
        }
    }
}

std::int32_t BallsGenerator::LowestEmptyRow(std::int32_t column) const
{
    for (std::int32_t row = 0; row < RowCount(); ++row)
    {
        // GetBall gives null outside the table too, so InGrid is needed: on a cleared board there
        // is then no gap and no refill starts.
        if (InGrid(row, column) && GetBall(row, column) == nullptr)
        {
            return row;
        }
    }
    return -1;
}

// The calling routine's own column still counts as refilling, which is why ownColumn is exempt
// from the filter.
BallsGenerator::Chain BallsGenerator::SpecialsToCollect(std::int32_t ownColumn) const
{
    // A column another routine refills is still falling: its own routine looks at it once it lands.
    Chain specials = GetSpecialBallsAtBottom();
    std::erase_if(specials,
                  [&](const BallController* ball)
                  {
                      const std::int32_t column = ball->BallData().Column();
                      return column != ownColumn && IsColumnRefilling(column);
                  });
    return specials;
}

BallsGenerator::Chain BallsGenerator::GetSpecialBallsAtBottom() const
{
    Chain specials;
    const Model::BallType special = specialBallConfig.BallData().Type();
    for (std::int32_t column = 0; column < ColumnCount(); ++column)
    {
        BallController* ball = GetBall(0, column);
        if (ball != nullptr && ball->BallData().Type() == special)
        {
            specials.push_back(ball);
        }
    }
    return specials;
}

// Freezes the board in a settled state. Moved and new balls are already in their final cells in
// the table, so killing their tweens and snapping them to position 0 and scale 1 brings the
// picture in line with it. Gaps that are still open wait for the next FillBoard.
void BallsGenerator::StopRefills()
{
    for (Engine::RoutineHandle& handle : _refills)
    {
        behaviour.StopCoroutine(handle);
    }
    _refills.clear();
    isAnimating = false;
    auto& tweens = behaviour.runtime().tweens();
    for (const auto& row : _grid)
    {
        for (BallController* ball : row)
        {
            if (ball == nullptr)
            {
                continue;
            }
            tweens.Kill(ball->gameObject());
            ball->Rect().SetAnchoredPosition({0.0f, 0.0f});
            ball->Rect().SetLocalScale({1.0f, 1.0f});
        }
    }
}

// Chains three tweens: down to the cell, up by the bounce height, and down again. The flag is set
// at the top of the bounce, so a waiting routine goes on while the last part still plays. Balls of
// one pass share the flag, and the first to get there sets it. Holding it by shared_ptr keeps it
// valid after the routine has moved on to another flag.
void BallsGenerator::StartFall(BallController& ball, const std::shared_ptr<bool>& landed)
{
    auto& tweens = behaviour.runtime().tweens();
    Engine::RectTransform* rect = &ball.Rect();
    tweens.AnchorPosY(*rect, 0.0f, kFallDuration)
        .OnComplete(
            [&tweens, rect, landed]
            {
                tweens.AnchorPosY(*rect, kBounceHeight, kBounceUpDuration)
                    .OnComplete(
                        [&tweens, rect, landed]
                        {
                            *landed = true;
                            tweens.AnchorPosY(*rect, 0.0f, kBounceDownDuration);
                        });
            });
}

// Lets the balls above a gap sink into it, keeping their order. For each row from the gap up it
// looks for the nearest ball at or above it. Example: A, empty, B, empty, C from row 1: B moves to
// row 1, then C from row 4 to row 2, and rows 3 and 4 are left empty for DropNewBalls. Returns
// whether any ball moved.
bool BallsGenerator::CloseColumn(std::int32_t row, std::int32_t column, const std::shared_ptr<bool>& landed)
{
    const std::int32_t rows = RowCount();
    bool moved = false;
    for (std::int32_t r = row; r < rows; ++r)
    {
        std::int32_t source = r;
        while (source < rows && GetBall(source, column) == nullptr)
        {
            ++source;
        }
        // Either nothing is left above, or the ball is already in its place.
        if (source >= rows || source == r)
        {
            continue;
        }
        BallController* ball = GetBall(source, column);
        SetCell(r, column, ball);
        // BallData returns a copy, so the new cell takes effect only once Setup stores it in the
        // ball.
        Model::BallData data = ball->BallData();
        data.SetupGridPos(r, column);
        ball->Setup(data);
        ball->Rect().SetParent(gridManager.GetPointRect(r, column), true);
        StartFall(*ball, landed);
        SetCell(source, column, nullptr);
        moved = true;
    }
    return moved;
}

bool BallsGenerator::DropNewBalls(std::int32_t column, const std::shared_ptr<bool>& landed)
{
    const std::int32_t rows = RowCount();
    // Only the run of empty cells at the top: a gap lower down is closed by the next pass first.
    std::int32_t emptyCount = 0;
    // Counts down from the top row; the bound stops it at a column that is wholly empty.
    while (emptyCount < rows && GetBall(rows - 1 - emptyCount, column) == nullptr)
    {
        ++emptyCount;
    }
    bool dropped = false;
    for (std::int32_t k = 0; k < emptyCount; ++k)
    {
        // With 6 rows and 2 empty ones the new balls go to rows 4 and 5. At a ball height of 100
        // they start 400 and 500 above their cells.
        const std::int32_t t = rows - emptyCount + k;
        BallController* ball = TakeBall();
        if (ball == nullptr)
        {
            continue;
        }
        dropped = true;
        // The start height is set after this call, once the ball has its new parent, because it is
        // measured from that parent.
        PlaceNewBall(*ball, t, column, false);
        // New balls drop in from t ball-heights above their cell.
        ball->Rect().SetAnchoredPosition({0.0f, ball->Rect().Size().y * static_cast<float>(t)});
        StartFall(*ball, landed);
        SetCell(t, column, ball);
    }
    RebuildFlat();
    // False when no ball was obtained; nobody would set the flag then, and the caller must not
    // wait for it.
    return dropped;
}

// Runs one column from its first gap until it is full and no special ball is left to collect.
// FillBoard starts it only for a column that has no running routine.
Engine::Routine BallsGenerator::RepositionDown(std::int32_t column)
{
    // The guard gets the counter that IsColumnRefilling reads and, as a local, lives as long as
    // the routine does. This is how FillBoard knows to leave the column alone.
    RefillGuard guard(_runningRefills, _columnRefills[static_cast<std::size_t>(column)]);
    SetIsAnimating(true);
    for (;;)
    {
        // One pass per gap: a gap made while the column refills is taken in by another pass.
        for (std::int32_t row = LowestEmptyRow(column); row >= 0; row = LowestEmptyRow(column))
        {
            // A fresh flag per wait: a bounce left over from an earlier pass must not end this one.
            auto landed = std::make_shared<bool>(false);
            // A gap at the very top moves nothing, so the flag would stay false and the wait would
            // never end.
            if (CloseColumn(row, column, landed))
            {
                while (!*landed)
                {
                    co_await Services::Yielders::EndOfFrame();
                }
            }
            // Gives up at least one frame per pass. If the pool has no ball, the gap stays and the
            // loop tries again next frame rather than spinning inside this one.
            co_await Services::Yielders::EndOfFrame();

            landed = std::make_shared<bool>(false);
            const bool dropped = DropNewBalls(column, landed);
            while (dropped && !*landed)
            {
                co_await Services::Yielders::EndOfFrame();
            }
        }
        co_await Services::Yielders::Get(kSpecialCheckDelay);
        // A ball may have been removed during the delay; its gap is closed before any special ball
        // is collected.
        if (LowestEmptyRow(column) >= 0)
        {
            continue;
        }

        const Chain specials = SpecialsToCollect(column);
        if (specials.empty())
        {
            SetIsAnimating(false);
            co_return;
        }
        for (BallController* special : specials)
        {
            // Listeners are told while the ball is still in its cell with its record intact; after
            // DestroyBallAt it is deactivated and gone from the table.
            OnSpecialBallCollectd.Raise(special);
            const Model::BallData data = special->BallData();
            DestroyBallAt(data.Row(), data.Column());
        }
        // Other columns get routines of their own; this one refills its own gap, if it has one.
        FillBoard();
        // No gap here means that the collected balls lay in other columns, whose refills FillBoard
        // has just started, and those go on with the animation state.
        if (LowestEmptyRow(column) < 0)
        {
            co_return;
        }
        SetIsAnimating(true);
    }
}

} // namespace Gameplay
