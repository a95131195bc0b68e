#pragma once
// Turns the boxes of a frame's changed commands into the few rectangles the software window draws
// again. Two are drawn as one only when that costs fewer pixels than drawing both plus what one more
// region costs (a pass over the commands and a copy to the window), or when there would be too many:
// merging boxes that merely overlap can make a region many times the pixels they cover. Regions may
// overlap; each is drawn whole, so that is only the overlap drawn twice.
//
//   Platform::SdlRegionMerger merger;        // kept: its buffers are reused from frame to frame
//   merger.Merge(boxes, SDL_Rect{0, 0, 1080, 1920});

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace Platform
{

class SdlRegionMerger
{
public:
    /** what one more region costs, in pixels drawn */
    static constexpr long long kRegionCost = 64LL * 64LL;
    /** more regions than this are merged even when that draws more pixels */
    static constexpr std::size_t kMostRegions = 24;
    /** more boxes than this are drawn as the one rectangle round them all */
    static constexpr std::size_t kMostToMerge = 256;

    /** clips the boxes to the output, drops those outside it, and merges the rest, cheapest pair first,
        while a pair costs less than kRegionCost or more than kMostRegions are left */
    void Merge(std::vector<SDL_Rect>& regions, const SDL_Rect& output);

private:
    /** the pixels one rectangle round regions i and j adds to drawing them apart (below 0 when they
        overlap much) */
    long long Cost(std::size_t i, std::size_t j) const;
    /** points region i at its cheapest partner among the first live regions, at that pair's cost */
    void FindPartner(std::size_t i, std::size_t live);

    // Of each region while they are merged, reused between calls: its edges, its area, and its partner.
    std::vector<int> _left;
    std::vector<int> _top;
    std::vector<int> _right;
    std::vector<int> _bottom;
    std::vector<long long> _areas;
    std::vector<std::size_t> _partners;   // read while its cost is exact
    std::vector<long long> _partnerCosts; // no more than what the region's cheapest pair costs
    std::vector<unsigned char> _exact;    // 1: the partner's cost, the cheapest pair's; 0: only a bound
};

} // namespace Platform
