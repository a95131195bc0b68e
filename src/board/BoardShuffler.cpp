/*
 * Searches a board's cells for two orthogonal neighbours of one kind and, when asked for a plan,
 * works out which ball goes to which cell so that such a pair exists. MakePlan tries random
 * permutations tested with HasMove, then an arrangement built around one chosen pair, and last a
 * plan that moves nothing and changes one ball's kind. ForEachPair feeds these searches, so they
 * agree on what counts as adjacent. No state is kept between calls and the input cells are left
 * untouched; the caller applies the returned plan.
 */
#include "board/BoardShuffler.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <numeric>

namespace Gameplay
{

namespace
{

/** the cells right of and above a cell, where a pair starting there can lie */
template <typename Visit> void ForEachPair(std::size_t count, std::int32_t columns, Visit visit)
{
    // The width is a divisor below, so the column count must be positive; HasMove and MakePlan
    // check that before they get here.
    const auto width = static_cast<std::size_t>(columns);
    for (std::size_t i = 0; i < count; ++i)
    {
        // The last cell of a row has no right neighbour: with 6 columns, cell 5 gives 6 % 6 == 0,
        // so it pairs with cell 11 above it but not with cell 6, which starts the next row.
        if ((i + 1) % width != 0 && i + 1 < count)
        {
            visit(i, i + 1);
        }
        if (i + width < count)
        {
            visit(i, i + width);
        }
    }
}

/** the movable cells in a random order */
std::vector<std::int32_t> Shuffled(std::vector<std::int32_t> cells)
{
    // A Fisher-Yates shuffle: the entry at i - 1 swaps with one at or before it, so no index is
    // lost or doubled.
    for (std::size_t i = cells.size(); i > 1; --i)
    {
        const auto j = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(i)));
        std::swap(cells[i - 1], cells[j]);
    }
    return cells;
}

} // namespace

bool BoardShuffler::HasMove(const std::vector<Cell>& cells, std::int32_t columns)
{
    if (columns <= 0)
    {
        return false;
    }
    bool found = false;
    // The walk cannot stop early; once found is set, the remaining visits just skip the
    // comparison. Testing a alone is enough, since equal types rule out a special b.
    ForEachPair(cells.size(), columns,
                [&](std::size_t a, std::size_t b)
                { found = found || (Chainable(cells[a]) && cells[a].type == cells[b].type); });
    return found;
}

std::vector<BoardShuffler::Cell> BoardShuffler::Arranged(const std::vector<Cell>& cells,
                                                         const std::vector<std::int32_t>& from)
{
    std::vector<Cell> arranged(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        arranged[i] = cells[static_cast<std::size_t>(from[i])];
    }
    return arranged;
}

std::optional<BoardShuffler::Plan> BoardShuffler::MakePlan(const std::vector<Cell>& cells,
                                                           std::int32_t columns)
{
    if (columns <= 0 || cells.empty())
    {
        return std::nullopt;
    }
    std::vector<std::int32_t> movable;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        // A special ball is left out even if it is marked movable. BuiltAroundAPair filters cells
        // by the same test, and the two must stay in step.
        if (cells[i].movable && Chainable(cells[i]))
        {
            movable.push_back(static_cast<std::int32_t>(i));
        }
    }
    std::vector<std::int32_t> identity(cells.size());
    std::iota(identity.begin(), identity.end(), 0);
    // A single movable ball has nowhere else to go, so random tries start at two.
    for (int attempt = 0; attempt < kRandomAttempts && movable.size() > 1; ++attempt)
    {
        const std::vector<std::int32_t> order = Shuffled(movable);
        Plan plan{identity, {}};
        for (std::size_t k = 0; k < movable.size(); ++k)
        {
            // With movable {0, 2, 5} and order {5, 0, 2}, cell 0 gets the ball of cell 5, cell 2
            // that of cell 0 and cell 5 that of cell 2; other cells keep their identity entry.
            plan.from[static_cast<std::size_t>(movable[k])] = order[k];
        }
        if (HasMove(Arranged(cells, plan.from), columns))
        {
            return plan;
        }
    }
    if (auto plan = BuiltAroundAPair(cells, columns, Shuffled(movable)))
    {
        return plan;
    }
    return Recoloured(cells, columns);
}

std::optional<BoardShuffler::Plan> BoardShuffler::BuiltAroundAPair(const std::vector<Cell>& cells,
                                                                   std::int32_t columns,
                                                                   std::vector<std::int32_t> shuffled)
{
    // Two cells next to each other get balls of one kind: two movable balls, or a movable ball beside a
    // fixed one of its kind. The other movable balls fill the rest in the shuffled order.
    std::optional<std::pair<std::size_t, std::size_t>> pair; // target cells
    std::vector<std::int32_t> sources;                       // the balls that go there
    // The skip index keeps a ball from being matched with itself.
    const auto movableOfKind = [&](Model::BallType type, std::size_t skip)
    {
        std::vector<std::int32_t> found;
        for (std::int32_t source : shuffled)
        {
            if (cells[static_cast<std::size_t>(source)].type == type &&
                static_cast<std::size_t>(source) != skip)
            {
                found.push_back(source);
            }
        }
        return found;
    };
    ForEachPair(cells.size(), columns,
                [&](std::size_t a, std::size_t b)
                {
                    // The first pair that can be served wins, and later visits return at once.
                    if (pair || !Chainable(cells[a]) || !Chainable(cells[b]))
                    {
                        return;
                    }
                    if (cells[a].movable && cells[b].movable)
                    {
                        for (std::int32_t first : shuffled)
                        {
                            const auto same = movableOfKind(cells[static_cast<std::size_t>(first)].type,
                                                            static_cast<std::size_t>(first));
                            if (!same.empty())
                            {
                                pair = {a, b};
                                sources = {first, same.front()};
                                return;
                            }
                        }
                        // No kind occurs twice among the movable balls, so two movable cells
                        // cannot be matched; a later pair with a fixed cell still may be.
                        return;
                    }
                    // At most one of the two is movable here. If neither is, free falls to b and
                    // the next test rejects the pair.
                    const std::size_t free = cells[a].movable ? a : b;
                    const std::size_t fixed = cells[a].movable ? b : a;
                    if (cells[free].movable)
                    {
                        // No cell has the index cells.size(), so no ball is skipped.
                        const auto same = movableOfKind(cells[fixed].type, cells.size());
                        if (!same.empty())
                        {
                            // The fixed ball stays, so there is one target and one source; naming
                            // the cell twice lets the first branch of the fill below take it.
                            pair = {free, free};
                            sources = {same.front()};
                        }
                    }
                });
    if (!pair)
    {
        return std::nullopt;
    }
    std::vector<std::int32_t> from(cells.size());
    std::iota(from.begin(), from.end(), 0);
    std::vector<std::int32_t> rest;
    for (std::int32_t source : shuffled)
    {
        if (std::find(sources.begin(), sources.end(), source) == sources.end())
        {
            rest.push_back(source);
        }
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        if (!cells[i].movable || !Chainable(cells[i]))
        {
            continue;
        }
        if (i == pair->first)
        {
            from[i] = sources[0];
        }
        else if (i == pair->second && sources.size() > 1)
        {
            from[i] = sources[1];
        }
        else
        {
            // This cannot run past the end: shuffled holds one ball per cell that passes the
            // filter above, and rest lacks just the balls given to the target cells.
            from[i] = rest[next++];
        }
    }
    return Plan{std::move(from), {}};
}

std::optional<BoardShuffler::Plan> BoardShuffler::Recoloured(const std::vector<Cell>& cells,
                                                             std::int32_t columns)
{
    std::optional<Plan> plan;
    ForEachPair(
        cells.size(), columns,
        [&](std::size_t a, std::size_t b)
        {
            if (plan || !Chainable(cells[a]) || !Chainable(cells[b]))
            {
                return;
            }
            // Cell a is changed if it may be, otherwise b; when both are fixed, the test below
            // passes the pair over.
            const std::size_t changed = cells[a].movable ? a : b;
            const std::size_t kept = changed == a ? b : a;
            if (cells[changed].movable)
            {
                std::vector<std::int32_t> from(cells.size());
                std::iota(from.begin(), from.end(), 0);
                // If movable cell 0 is red and cell 1 is blue, the result is {0, blue} with the
                // moves left as identity.
                plan = Plan{std::move(from), {{static_cast<std::int32_t>(changed), cells[kept].type}}};
            }
        });
    return plan;
}

} // namespace Gameplay
