#pragma once
#include "board/BallConfig.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{
class Component;
}

namespace Managers
{
class GridManager;
class PoolManager;
} // namespace Managers

namespace Gameplay
{

class BallController;

/** Owns the board's contents: fills it, paints the guaranteed long chain, searches chains, and refills
 *  emptied cells column by column with a fall-and-bounce. */
class BallsGenerator
{
public:
    using Chain = std::vector<BallController*>;
    using Table = std::vector<std::vector<BallController*>>;

    static constexpr float kFallDuration = 0.18f;
    static constexpr float kBounceHeight = 16.0f;
    static constexpr float kBounceUpDuration = 0.08f;
    static constexpr float kBounceDownDuration = 0.08f;
    static constexpr float kSpecialCheckDelay = 0.1f;

    /** host runs the refill routines; IsAnimating starts false (raising OnFillAnimationEnd) */
    BallsGenerator(std::vector<Model::BallConfig> ballConfigs, Model::BallConfig specialBallConfig,
                   Managers::GridManager& gridManager, Managers::PoolManager& poolManager,
                   Engine::Component& behaviour);
    ~BallsGenerator();
    BallsGenerator(const BallsGenerator&) = delete;
    BallsGenerator& operator=(const BallsGenerator&) = delete;

    /** a refill routine finished without special balls at the bottom */
    Engine::Event<> OnFillAnimationEnd;
    /** a special ball reached the bottom row and is about to be removed */
    Engine::Event<BallController*> OnSpecialBallCollectd;
    /** a refill routine started */
    Engine::Event<> OnFillAnimationBegin;

    /** the ball of each cell (null: empty); an empty table after ClearAllBalls */
    const Table& GridBallControllers() const { return _grid; }
    void SetGridBallControllers(Table table) { _grid = std::move(table); }
    /** the same balls flattened row by row; empty after ClearAllBalls */
    const std::vector<BallController*>& BallControllers() const { return _flat; }
    void SetBallControllers(std::vector<BallController*> balls) { _flat = std::move(balls); }
    /** the ball of a cell, null for an empty cell or one outside the grid */
    BallController* GetBall(std::int32_t row, std::int32_t column) const;

    bool IsAnimating() const { return isAnimating; }
    /** stores the flag and raises OnFillAnimationBegin (true) or OnFillAnimationEnd (false), on every call */
    void SetIsAnimating(bool value);
    /** true while any refill routine runs (IsAnimating may already read false) */
    bool IsRefilling() const { return _runningRefills > 0; }
    /** true while a refill routine runs in this column */
    bool IsColumnRefilling(std::int32_t column) const;

    std::int32_t RowCount() const;
    std::int32_t ColumnCount() const;

    /** fills every cell with a new random ball, then paints a six-ball chain */
    void Generate();
    /** recolours an orthogonal path of minLenght cells to one random colour */
    void MakeBallsChain(int minLenght);
    /** the staircase of equal kind from a cell (up first, then one column on); empty when shorter than 2 */
    Chain FindChainAt(std::int32_t row, std::int32_t column) const;
    /** the longest staircase on the board, greedily extended; empty when there is none */
    Chain FindLongestChain() const;
    /** extends the chain from its last ball (down, back, up, on); empty for an empty chain */
    Chain CompleteChain(Chain chain) const;

    /** empties a cell inside the grid; the ball object is left to the caller */
    void RemoveBall(std::int32_t row, std::int32_t column);
    /** gives a cell's ball back to the pool and empties the cell; outside the grid or empty: nothing */
    void DestroyBallAt(std::int32_t row, std::int32_t column);
    /** gives every ball back to the pool and drops the table; Generate makes a new one */
    void ClearAllBalls();
    /** starts one refill routine for each column with an empty cell, closing the columns at once; a
     *  column that is already refilling gets no second routine: its running one takes the new gap in */
    void FillBoard();
    /** the special balls of the bottom row, columns in increasing order */
    Chain GetSpecialBallsAtBottom() const;
    /** ends every running refill at once, without events, and puts the balls' look back at rest */
    void StopRefills();

private:
    Engine::Routine RepositionDown(std::int32_t column);
    /** moves the balls above the lowest gap down, keeping their order; true when one moved */
    bool CloseColumn(std::int32_t row, std::int32_t column, const std::shared_ptr<bool>& landed);
    /** new balls into the empty cells at the top of the column; true when one was dropped */
    bool DropNewBalls(std::int32_t column, const std::shared_ptr<bool>& landed);
    /** the lowest empty cell of a column, or -1 */
    std::int32_t LowestEmptyRow(std::int32_t column) const;
    /** the bottom row's special balls, leaving out columns another routine is still refilling */
    Chain SpecialsToCollect(std::int32_t ownColumn) const;
    void StartFall(BallController& ball, const std::shared_ptr<bool>& landed);
    void PlaceNewBall(BallController& ball, std::int32_t row, std::int32_t column, bool keepAtAnchor);
    BallController* TakeBall();
    Model::BallData RandomBallData(std::int32_t row, std::int32_t column) const;
    void RebuildFlat();
    void SetCell(std::int32_t row, std::int32_t column, BallController* ball);
    void EnsureTable();
    bool InGrid(std::int32_t row, std::int32_t column) const;
    bool IsInChain(const Chain& chain, const BallController* ball) const;

    // Counts running refill routines, in all and per column; lives in the routine frame so a stopped
    // routine counts down too.
    struct RefillGuard
    {
        RefillGuard(int& total, int& column) : total(total), column(column)
        {
            ++total;
            ++column;
        }
        ~RefillGuard()
        {
            --total;
            --column;
        }
        RefillGuard(const RefillGuard&) = delete;
        RefillGuard& operator=(const RefillGuard&) = delete;
        int& total;
        int& column;
    };

    Table _grid;
    std::vector<BallController*> _flat;
    bool isAnimating = false;
    std::vector<Model::BallConfig> ballConfigs;
    Model::BallConfig specialBallConfig;
    Managers::GridManager& gridManager;
    Managers::PoolManager& poolManager;
    Engine::Component& behaviour;
    std::vector<Engine::RoutineHandle> _refills;
    int _runningRefills = 0;
    // One entry per column, sized once: the running routines hold references into it.
    std::vector<int> _columnRefills;
};

} // namespace Gameplay
