/*
 * Takes a snapshot of the board's colours and finds chains in it, either the longest one or a
 * random one. Both searches move through the same neighbour lookup, which hides board edges and
 * unusable cells, and both mark visited cells so that no cell is used twice. The longest chain
 * comes from a backtracking search with a work limit, the random one from a single walk that never
 * turns back.
 */
#include "BotBoard.h"

#include "board/BallController.h"
#include "board/BallsGenerator.h"

#include <array>

namespace LevelBot
{

namespace
{

// Paths tried per search: far more than a five-colour board needs, a bound for a board of one colour.
constexpr long kSearchBudget = 400000;

} // namespace

BotBoard::BotBoard(std::vector<std::vector<std::optional<Model::BallType>>> cells) : _cells(std::move(cells))
{
}

// Copies colours only, so the result does not follow later changes in the generator. Cells skipped
// in the loop keep the empty optional that resize gave them.
BotBoard BotBoard::Of(const Gameplay::BallsGenerator& generator)
{
    std::vector<std::vector<std::optional<Model::BallType>>> cells(
        static_cast<std::size_t>(generator.RowCount()));
    for (std::int32_t row = 0; row < generator.RowCount(); ++row)
    {
        auto& line = cells[static_cast<std::size_t>(row)];
        line.resize(static_cast<std::size_t>(generator.ColumnCount()));
        for (std::int32_t column = 0; column < generator.ColumnCount(); ++column)
        {
            const Gameplay::BallController* ball = generator.GetBall(row, column);
            if (ball == nullptr || !ball->IsBallActive() ||
                ball->BallData().Type() == Model::BallType::Special)
            {
                continue;
            }
            line[static_cast<std::size_t>(column)] = ball->BallData().Type();
        }
    }
    return BotBoard(std::move(cells));
}

// Positions off the board read as empty, which lets callers probe past an edge. The column limit
// comes from the first row, so all rows must have the same length.
std::optional<Model::BallType> BotBoard::At(std::int32_t row, std::int32_t column) const
{
    if (row < 0 || column < 0 || row >= RowCount() || column >= ColumnCount())
    {
        return std::nullopt;
    }
    return _cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// x is the row and y the column. On a board eight columns wide, cell {2, 3} gets 2 * 8 + 3 = 19.
std::size_t BotBoard::Index(const Model::GridPosition& cell) const
{
    return static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(ColumnCount()) +
           static_cast<std::size_t>(cell.y);
}

std::vector<Model::GridPosition> BotBoard::Neighbours(const Model::GridPosition& cell) const
{
    std::vector<Model::GridPosition> found;
    const auto colour = At(cell.x, cell.y);
    // Without this exit an unusable cell would match its unusable neighbours, because two empty
    // optionals compare equal.
    if (!colour)
    {
        return found;
    }
    static constexpr std::array<std::array<std::int32_t, 2>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (const auto& step : kSteps)
    {
        const Model::GridPosition next{cell.x + step[0], cell.y + step[1]};
        if (At(next.x, next.y) == colour)
        {
            found.push_back(next);
        }
    }
    return found;
}

// Extends the path cell by cell and backtracks, recording the best path on the way. Path and
// visited are left as they were found, which the caller's next start relies on.
void BotBoard::Search(Path& path, std::vector<bool>& visited, Path& best, int& ties, std::mt19937& rng,
                      long& budget) const
{
    // The budget is shared by all starts of one search. Once it is spent, every further call
    // returns at once and the best path so far stands.
    if (--budget < 0)
    {
        return;
    }
    if (path.size() > best.size())
    {
        best = path;
        ties = 1;
    }
    else if (path.size() == best.size() && path.size() >= 2)
    {
        // Reservoir choice among the longest paths met, so ties do not favour the bottom-left.
        ++ties;
        // The k-th path of equal length replaces the kept one with chance 1/k. With three ties the
        // last wins with 1/3, and each earlier one survives with 1/2 * 2/3 = 1/3.
        if (std::uniform_int_distribution<int>(0, ties - 1)(rng) == 0)
        {
            best = path;
        }
    }
    for (const Model::GridPosition& next : Neighbours(path.back()))
    {
        if (visited[Index(next)])
        {
            continue;
        }
        visited[Index(next)] = true;
        path.push_back(next);
        Search(path, visited, best, ties, rng, budget);
        path.pop_back();
        // Undone together with the pop, or the cell would stay blocked for other branches.
        visited[Index(next)] = false;
    }
}

BotBoard::Path BotBoard::LongestChain(const std::set<Model::BallType>& colours, std::mt19937& rng) const
{
    Path best;
    int ties = 0;
    long budget = kSearchBudget;
    std::vector<bool> visited(static_cast<std::size_t>(RowCount() * ColumnCount()), false);
    for (std::int32_t row = 0; row < RowCount(); ++row)
    {
        for (std::int32_t column = 0; column < ColumnCount(); ++column)
        {
            const auto colour = At(row, column);
            // Checking the start is enough to respect the colour filter, since a path never
            // changes colour.
            if (!colour || (!colours.empty() && !colours.contains(*colour)))
            {
                continue;
            }
            Path path{{row, column}};
            visited[Index(path.front())] = true;
            Search(path, visited, best, ties, rng, budget);
            visited[Index(path.front())] = false;
        }
    }
    // Search also records a lone cell as best, and that is not a chain.
    if (best.size() < 2)
    {
        best.clear();
    }
    return best;
}

BotBoard::Path BotBoard::RandomChain(std::mt19937& rng) const
{
    std::vector<Model::GridPosition> starts;
    for (std::int32_t row = 0; row < RowCount(); ++row)
    {
        for (std::int32_t column = 0; column < ColumnCount(); ++column)
        {
            // Starting only where a neighbour matches guarantees that the walk below takes at
            // least one step.
            if (!Neighbours({row, column}).empty())
            {
                starts.push_back({row, column});
            }
        }
    }
    if (starts.empty())
    {
        return {};
    }
    // The empty check above also keeps size() - 1 from wrapping round.
    Path path{starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(rng)]};
    std::vector<bool> visited(static_cast<std::size_t>(RowCount() * ColumnCount()), false);
    visited[Index(path.front())] = true;
    // Ends because each round marks one more cell. It may stop in a dead end well short of the
    // longest chain.
    for (;;)
    {
        std::vector<Model::GridPosition> open;
        for (const Model::GridPosition& next : Neighbours(path.back()))
        {
            if (!visited[Index(next)])
            {
                open.push_back(next);
            }
        }
        if (open.empty())
        {
            return path;
        }
        path.push_back(open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng)]);
        visited[Index(path.back())] = true;
    }
}

} // namespace LevelBot
