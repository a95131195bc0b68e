/*
 * Checks how changed boxes are joined into the few regions that are drawn again. A test hands
 * Merge a vector of boxes and the output's rectangle, and reads the regions back from the same
 * vector. First come fixed cases with known answers, then the two limits on counts, then random
 * frames checked by rules alone: boxes stay covered, regions stay inside the output, and no
 * remaining pair is worth joining. Cost() works out the price of joining independently of the
 * merger.
 */
#include "platform/sdl/SdlRegionMerger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace
{

using Platform::SdlRegionMerger;

constexpr SDL_Rect kOutput{0, 0, 1080, 1920};

bool Same(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer)
{
    // Right and bottom edges are exclusive on both sides, so a rectangle counts as inside itself.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

std::string Describe(const std::vector<SDL_Rect>& regions)
{
    std::string text;
    for (const SDL_Rect& r : regions)
    {
        text += "{" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
                std::to_string(r.h) + "} ";
    }
    return text;
}

// The extra pixels drawn when a and b are replaced by the rectangle round both. It is negative
// when they overlap enough: {100,100,130,130} and {100,112,130,130} give 130 x 142 - 2 x 16900 =
// -15340.
long long Cost(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect both{};
    SDL_UnionRect(&a, &b, &both);
    return static_cast<long long>(both.w) * both.h - static_cast<long long>(a.w) * a.h -
           static_cast<long long>(b.w) * b.h;
}

TEST(SdlRegionMergerTest, MergesAPairOnlyWhenThatCostsLessThanOneMoreRegion)
{
    struct Case
    {
        const char* name;
        std::vector<SDL_Rect> boxes;
        std::vector<SDL_Rect> regions; // in order
    };
    // The two gap cases sit on either side of the limit: 63 columns by 64 rows cost 4032 and
    // merge, 64 columns cost 4096 and stay apart. In the last case the halves cost -2048 and go
    // first; the remaining box would have cost 2304 with the upper half alone, but costs 12480 -
    // 1920 - 6144 = 4416 with the grown region.
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"wholly outside the output", {{-100, 10, 50, 50}, {1080, 10, 50, 50}, {10, 1920, 5, 5}}, {}},
        {"cut to the output", {{-20, 1900, 60, 60}}, {{0, 1900, 40, 20}}},
        {"a ball before and after it moved",
         {{100, 100, 130, 130}, {100, 112, 130, 130}},
         {{100, 100, 130, 142}}},
        {"one inside another", {{400, 400, 20, 20}, {380, 380, 100, 100}}, {{380, 380, 100, 100}}},
        {"far apart", {{0, 0, 40, 40}, {900, 1700, 40, 40}}, {{0, 0, 40, 40}, {900, 1700, 40, 40}}},
        // Side by side, 64 high: the rectangle round both adds 64 pixels a column of gap.
        {"a gap just cheaper than a region", {{0, 0, 64, 64}, {127, 0, 64, 64}}, {{0, 0, 191, 64}}},
        {"a gap as dear as a region", {{0, 0, 64, 64}, {128, 0, 64, 64}}, {{0, 0, 64, 64}, {128, 0, 64, 64}}},
        // The two halves of a ball's move merge first; the box beside the first half alone would have
        // merged with it, but the grown region costs a region's worth more.
        {"the cheapest pair first",
         {{100, 0, 30, 64}, {0, 0, 64, 64}, {0, 32, 64, 64}},
         {{100, 0, 30, 64}, {0, 0, 64, 96}}},
    };
    SdlRegionMerger merger;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<SDL_Rect> regions = c.boxes;
        merger.Merge(regions, kOutput);
        ASSERT_EQ(regions.size(), c.regions.size()) << Describe(regions);
        for (std::size_t i = 0; i < regions.size(); ++i)
        {
            EXPECT_TRUE(Same(regions[i], c.regions[i])) << Describe(regions);
        }
    }
}

TEST(SdlRegionMergerTest, TooManyRegionsAreMergedCheapestFirstDownToTheMost)
{
    // Sparks far apart, each pair dearer than a region: as many as the most stay apart; with one more, the
    // two nearest become one region.
    std::vector<SDL_Rect> sparks;
    sparks.reserve(SdlRegionMerger::kMostRegions + 1);
    for (int i = 0; i < static_cast<int>(SdlRegionMerger::kMostRegions); ++i)
    {
        sparks.push_back({40 + 240 * (i % 5), 40 + 300 * (i / 5), 20, 20});
    }
    SdlRegionMerger merger;
    std::vector<SDL_Rect> regions = sparks;
    merger.Merge(regions, kOutput);
    EXPECT_EQ(regions.size(), SdlRegionMerger::kMostRegions) << Describe(regions);
    // With the spark at y 1240 this one makes 20 x 250 = 5000 pixels, 4200 more than the two
    // alone, while sideways neighbours would cost 260 x 20 - 800 = 4400. So this pair is the
    // cheapest, and it is merged because of the limit on regions, not because of its price.
    sparks.push_back({40 + 240 * 3, 40 + 300 * 4 + 230, 20, 20}); // below the one at row 4, column 3
    regions = sparks;
    merger.Merge(regions, kOutput);
    ASSERT_EQ(regions.size(), SdlRegionMerger::kMostRegions) << Describe(regions);
    EXPECT_EQ(std::count_if(regions.begin(), regions.end(),
                            [](const SDL_Rect& r) {
                                return Same(r, {760, 1240, 20, 250});
                            }),
              1)
        << Describe(regions);
}

TEST(SdlRegionMergerTest, BoxesBeyondTheMostToMergeBecomeOneRectangleRoundThem)
{
    std::vector<SDL_Rect> regions;
    for (std::size_t i = 0; i <= SdlRegionMerger::kMostToMerge; ++i)
    {
        const int step = static_cast<int>(i);
        regions.push_back({(step * 37) % 1000, 10 + (step * 53) % 1800, 8, 8});
    }
    regions.push_back({2000, 2000, 10, 10}); // outside: not counted in the rectangle
    SdlRegionMerger merger;
    merger.Merge(regions, kOutput);
    ASSERT_EQ(regions.size(), 1u);
    // Step 0 sets the left and top edges, 0 and 10; step 27 gives x = 999 and with it the right
    // edge, 1007.
    EXPECT_TRUE(Same(regions[0], {0, 10, 1007, 1769})) << Describe(regions);
}

TEST(SdlRegionMergerTest, EveryBoxIsCoveredByFewRegionsNoTwoOfWhichAreWorthMerging)
{
    // Random frames of sparks, bursts and balls, from a handful of boxes to a blast's hundreds, through one
    // merger whose buffers go from frame to frame as the renderer's do.
    std::mt19937 random(12345);
    SdlRegionMerger merger;
    for (int frame = 0; frame < 400; ++frame)
    {
        // Every fiftieth frame has 200 boxes; the others have 0 to 69, so an empty list can occur.
        const int count = frame % 50 == 0 ? 200 : static_cast<int>(random() % 70);
        const bool clustered = frame % 3 == 0;
        std::vector<SDL_Rect> boxes;
        for (int i = 0; i < count; ++i)
        {
            const int w = 1 + static_cast<int>(random() % (clustered ? 40 : 200));
            const int h = 1 + static_cast<int>(random() % (clustered ? 40 : 200));
            const int x =
                clustered ? 400 + static_cast<int>(random() % 300) : static_cast<int>(random() % 1200) - 60;
            const int y =
                clustered ? 800 + static_cast<int>(random() % 300) : static_cast<int>(random() % 2000) - 40;
            boxes.push_back({x, y, w, h});
        }
        std::vector<SDL_Rect> regions = boxes;
        merger.Merge(regions, kOutput);
        SCOPED_TRACE("frame " + std::to_string(frame) + ": " + Describe(regions));
        ASSERT_LE(regions.size(), SdlRegionMerger::kMostRegions);
        for (const SDL_Rect& box : boxes)
        {
            SDL_Rect shown{};
            // A box wholly off the output shows nothing and needs no region.
            if (SDL_IntersectRect(&box, &kOutput, &shown) == SDL_FALSE)
            {
                continue;
            }
            bool covered = false;
            for (const SDL_Rect& region : regions)
            {
                covered = covered || Inside(shown, region);
            }
            ASSERT_TRUE(covered) << "box {" << box.x << "," << box.y << "," << box.w << "," << box.h << "}";
        }
        for (std::size_t i = 0; i < regions.size(); ++i)
        {
            ASSERT_TRUE(Inside(regions[i], kOutput));
            for (std::size_t j = i + 1; j < regions.size(); ++j)
            {
                // Regions may still overlap here; what is ruled out is a pair whose union costs
                // less than one more region.
                ASSERT_GE(Cost(regions[i], regions[j]), SdlRegionMerger::kRegionCost) << i << " and " << j;
            }
        }
    }
}

} // namespace
