/*
 * Greedy pairwise merging of rectangles, done in place on the caller's vector. Boxes are clipped
 * first, then split into parallel arrays of edges and areas that share one index, and a loop joins
 * the cheapest pair until the stopping rule holds. Partners are indices into those same arrays, so
 * moving a region to another slot means renaming it wherever it is a partner.
 */
#include "platform/sdl/SdlRegionMerger.h"

#include <algorithm>
#include <limits>

namespace Platform
{

namespace
{

constexpr long long kNone = std::numeric_limits<long long>::max();

} // namespace

// Negative when the overlap outweighs the added pixels: 100x100 boxes at (0,0) and (50,0) give
// 150*100 - 20000 = -5000. At (0,0) and (90,90) they still overlap, yet give 190*190 - 20000 =
// 16100, above kRegionCost, so they stay apart unless too many regions are left.
inline long long SdlRegionMerger::Cost(std::size_t i, std::size_t j) const
{
    const long long width = std::max(_right[i], _right[j]) - std::min(_left[i], _left[j]);
    const long long height = std::max(_bottom[i], _bottom[j]) - std::min(_top[i], _top[j]);
    return width * height - _areas[i] - _areas[j];
}

// Needs live to be at least 2, since the search starts from slot 0, or from slot 1 for region 0
// itself.
void SdlRegionMerger::FindPartner(std::size_t i, std::size_t live)
{
    std::size_t partner = i == 0 ? 1 : 0;
    long long cheapest = Cost(i, partner);
    for (std::size_t j = partner + 1; j < live; ++j)
    {
        const long long cost = j == i ? kNone : Cost(i, j);
        if (cost < cheapest)
        {
            partner = j;
            cheapest = cost;
        }
    }
    _partners[i] = partner;
    _partnerCosts[i] = cheapest;
    _exact[i] = 1;
}

void SdlRegionMerger::Merge(std::vector<SDL_Rect>& regions, const SDL_Rect& output)
{
    std::size_t kept = 0;
    // Copied by value because kept regions are written back into the same vector; the write
    // position never passes the box being read, so no unread box is overwritten.
    for (const SDL_Rect box : regions)
    {
        SDL_Rect shown{};
        if (SDL_IntersectRect(&box, &output, &shown) == SDL_TRUE)
        {
            regions[kept++] = shown;
        }
    }
    regions.resize(kept);
    const std::size_t n = regions.size();
    if (n > kMostToMerge)
    {
        SDL_Rect all = regions.front();
        for (const SDL_Rect& r : regions)
        {
            SDL_UnionRect(&all, &r, &all);
        }
        regions.assign(1, all);
        return;
    }
    if (n < 2)
    {
        return;
    }
    _left.resize(n);
    _top.resize(n);
    _right.resize(n);
    _bottom.resize(n);
    _areas.resize(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const SDL_Rect& r = regions[i];
        _left[i] = r.x;
        _top[i] = r.y;
        _right[i] = r.x + r.w;
        _bottom[i] = r.y + r.h;
        _areas[i] = static_cast<long long>(r.w) * r.h;
    }
    _partners.assign(n, 0);
    _partnerCosts.assign(n, kNone);
    _exact.assign(n, 1);
    for (std::size_t i = 0; i < n; ++i)
    {
        // Cost is the same both ways, so one call per pair serves both ends, and each region
        // leaves with an exact partner.
        for (std::size_t j = i + 1; j < n; ++j)
        {
            const long long cost = Cost(i, j);
            if (cost < _partnerCosts[i])
            {
                _partners[i] = j;
                _partnerCosts[i] = cost;
            }
            if (cost < _partnerCosts[j])
            {
                _partners[j] = i;
                _partnerCosts[j] = cost;
            }
        }
    }
    // Each live region keeps a partner and a cost no more than that of its cheapest pair: exact while the
    // partner is that pair's, else only a bound, looked at again once it is the cheapest of all. A region
    // whose partner grew or went is seldom that, so few are looked at again. The live regions stay first:
    // the last takes the place of one merged away.
    std::size_t live = n;
    while (live > 1)
    {
        std::size_t best = 0;
        long long cheapest = _partnerCosts[0];
        for (std::size_t i = 1; i < live; ++i)
        {
            if (_partnerCosts[i] < cheapest)
            {
                best = i;
                cheapest = _partnerCosts[i];
            }
        }
        // Bounds are never above the true costs, so only an exact minimum is sure to be the
        // cheapest pair. After the rescan the search starts over, as this cost may have risen.
        if (_exact[best] == 0)
        {
            FindPartner(best, live);
            continue;
        }
        std::size_t into = best;
        const std::size_t gone = _partners[best];
        if (_partnerCosts[into] >= kRegionCost && live <= kMostRegions)
        {
            break;
        }
        _left[into] = std::min(_left[into], _left[gone]);
        _top[into] = std::min(_top[into], _top[gone]);
        _right[into] = std::max(_right[into], _right[gone]);
        _bottom[into] = std::max(_bottom[into], _bottom[gone]);
        _areas[into] = static_cast<long long>(_right[into] - _left[into]) * (_bottom[into] - _top[into]);
        // Partners still name the slots from before the move, so the old index is kept for the
        // comparisons below.
        const std::size_t merged = into;
        const std::size_t last = live - 1;
        if (gone != last)
        {
            _left[gone] = _left[last];
            _top[gone] = _top[last];
            _right[gone] = _right[last];
            _bottom[gone] = _bottom[last];
            _areas[gone] = _areas[last];
            _partners[gone] = _partners[last];
            _partnerCosts[gone] = _partnerCosts[last];
            _exact[gone] = _exact[last];
            // When the grown region was itself the last, it has just moved into the freed slot.
            into = into == last ? gone : into;
        }
        --live;
        std::size_t intoPartner = into == 0 ? 1 : 0;
        long long intoCost = kNone;
        for (std::size_t k = 0; k < live; ++k)
        {
            if (k == into)
            {
                continue;
            }
            const long long cost = Cost(k, into);
            if (cost < intoCost)
            {
                intoPartner = k;
                intoCost = cost;
            }
            const std::size_t partner = _partners[k];
            const bool lost = partner == merged || partner == gone;
            // The grown region can be cheaper for k than either part was, so the bound must drop
            // here. On a tie, a k that lost its partner takes the grown region and saves a rescan.
            if (cost < _partnerCosts[k] || (lost && cost == _partnerCosts[k]))
            {
                _partners[k] = into; // as cheap as its bound: the cheapest pair it has
                _partnerCosts[k] = cost;
                _exact[k] = 1;
            }
            else if (lost)
            {
                // The old cost stays as a bound: the pairs k has left are no cheaper than it.
                _exact[k] = 0;
            }
            else if (partner == last)
            {
                _partners[k] = gone; // moved
            }
        }
        _partners[into] = intoPartner;
        _partnerCosts[into] = intoCost;
        _exact[into] = 1;
    }
    regions.resize(live);
    for (std::size_t i = 0; i < live; ++i)
    {
        regions[i] = SDL_Rect{_left[i], _top[i], _right[i] - _left[i], _bottom[i] - _top[i]};
    }
}

} // namespace Platform
