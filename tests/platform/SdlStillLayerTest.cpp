// The still picture's tiles: which tiles a box meets at the output's edges, drawing into a tile at the
// output's coordinates and reading a region back across several, rows going in without their alpha,
// and letting go of the tiles no region read.

#include "platform/sdl/SdlStillLayer.h"

#include "platform/sdl/SdlApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using Platform::SdlStillLayer;

// 300 x 200 pixels in tiles of 128: three columns (the last 44 wide) and two rows (the last 72 high).
constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kTile = 128;
constexpr Uint32 kUnder = 0xFF102030u;
constexpr Uint32 kOver = 0xFFE0C0A0u;

class SdlStillLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.ok()) << app.error();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface);
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer);
        layer = std::make_unique<SdlStillLayer>(*renderer, kTile);
        layer->Fit(kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888);
    }

    void Fill(const SDL_Rect& box, Uint32 colour)
    {
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer.get(), (colour >> 16) & 0xFFu, (colour >> 8) & 0xFFu, colour & 0xFFu,
                               colour >> 24);
        SDL_RenderFillRect(renderer.get(), &box);
    }

    /** draws every tile the box meets: the tile's own box in kUnder, then the box in kOver, both given in
        the output's coordinates */
    void PaintTiles(const SDL_Rect& box)
    {
        std::vector<int> tiles;
        layer->TilesMeeting(box, tiles);
        for (const int tile : tiles)
        {
            ASSERT_TRUE(layer->Begin(tile));
            Fill(layer->TileBox(tile), kUnder);
            Fill(box, kOver);
            layer->SetHolds(tile, true);
        }
        layer->End();
    }

    Platform::SdlApp app{Platform::SdlApp::Mode::Headless};
    Platform::SurfacePtr surface;
    Platform::RendererPtr renderer;
    std::unique_ptr<SdlStillLayer> layer;
};

TEST_F(SdlStillLayerTest, ABoxMeetsTheTilesItOverlapsInsideTheOutput)
{
    struct Case
    {
        const char* name;
        SDL_Rect box;
        std::vector<int> tiles;
    };
    const Case cases[] = {
        {"one pixel at the corner", {0, 0, 1, 1}, {0}},
        {"across the corner of four", {127, 127, 2, 2}, {0, 1, 3, 4}},
        {"exactly one tile", {128, 0, 128, 128}, {1}},
        {"partly above and left of the output", {-50, -50, 60, 60}, {0}},
        {"past the last column and row", {290, 190, 100, 100}, {5}},
        {"beside the output", {300, 0, 10, 10}, {}},
        {"no width", {10, 10, 0, 5}, {}},
        {"the whole output and more", {-1, -1, 400, 300}, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int> tiles;
        layer->TilesMeeting(c.box, tiles);
        EXPECT_EQ(tiles, c.tiles);
    }
    EXPECT_EQ(layer->tileCount(), 6);
    const SDL_Rect last = layer->TileBox(5);
    EXPECT_EQ(last.x, 256);
    EXPECT_EQ(last.y, 128);
    EXPECT_EQ(last.w, 44) << "the last column stops at the output's edge";
    EXPECT_EQ(last.h, 72);
}

TEST_F(SdlStillLayerTest, TilesDrawnAtTheOutputsCoordinatesReadBackAsOnePicture)
{
    // A box across four tiles, drawn into each at the output's coordinates; a region around it is read
    // back as plain rows and copied through SDL, and must show the box exactly where it was drawn.
    const SDL_Rect box{100, 110, 100, 60};
    ASSERT_NO_FATAL_FAILURE(PaintTiles(box));
    const SDL_Rect region{90, 100, 130, 80};
    const auto expected = [&](int x, int y)
    {
        const bool inside = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
        return inside ? kOver : kUnder;
    };
    std::vector<Uint32> rows(static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h));
    ASSERT_TRUE(layer->ReadInto(region, reinterpret_cast<Uint8*>(rows.data()), region.w * 4, 1));
    SDL_FillRect(surface.get(), nullptr, 0);
    ASSERT_TRUE(layer->CopyOnto(region, 1));
    SDL_RenderFlush(renderer.get());
    const auto* shown = static_cast<const Uint32*>(surface->pixels);
    const int stride = surface->pitch / 4;
    for (int y = 0; y < region.h; ++y)
    {
        for (int x = 0; x < region.w; ++x)
        {
            const Uint32 want = expected(region.x + x, region.y + y);
            ASSERT_EQ(rows[static_cast<std::size_t>(y * region.w + x)], want)
                << "read at " << region.x + x << ", " << region.y + y;
            ASSERT_EQ(shown[(region.y + y) * stride + region.x + x], want)
                << "copied at " << region.x + x << ", " << region.y + y;
        }
    }
    EXPECT_EQ(shown[0], 0u) << "nothing outside the region is copied";
    EXPECT_FALSE(layer->ReadInto({250, 150, 20, 20}, reinterpret_cast<Uint8*>(rows.data()), 80, 1))
        << "a tile that holds nothing is not read";
}

TEST_F(SdlStillLayerTest, OpaqueRowsGoIntoAnXrgbTileWithoutTheirAlpha)
{
    layer->Fit(kWidth, kHeight, SDL_PIXELFORMAT_RGB888);
    // Rows across the corner of four tiles: only the part in the tile being drawn goes in, at its place.
    const SDL_Rect visible{120, 120, 20, 20};
    std::vector<Uint32> rows(400);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        rows[i] = 0xFF000000u | static_cast<Uint32>(i);
    }
    ASSERT_TRUE(layer->Begin(4));
    Fill(layer->TileBox(4), kUnder);
    ASSERT_TRUE(layer->CopyRows(visible, reinterpret_cast<const Uint8*>(rows.data()), 80, true));
    layer->SetHolds(4, true);
    layer->End();
    const SDL_Rect region{128, 128, 12, 12};
    std::vector<Uint32> read(144);
    ASSERT_TRUE(layer->ReadInto(region, reinterpret_cast<Uint8*>(read.data()), 48, 1));
    for (int y = 0; y < region.h; ++y)
    {
        for (int x = 0; x < region.w; ++x)
        {
            const auto from = static_cast<Uint32>((y + 8) * 20 + (x + 8));
            ASSERT_EQ(read[static_cast<std::size_t>(y * region.w + x)], from) << x << ", " << y;
        }
    }
}

TEST_F(SdlStillLayerTest, TilesNoRegionReadAWhileAreLetGo)
{
    ASSERT_NO_FATAL_FAILURE(PaintTiles({0, 0, 10, 10}));
    ASSERT_NO_FATAL_FAILURE(PaintTiles({290, 190, 10, 10}));
    std::vector<Uint32> read(100);
    ASSERT_TRUE(layer->ReadInto({0, 0, 10, 10}, reinterpret_cast<Uint8*>(read.data()), 40, 10));
    ASSERT_TRUE(layer->ReadInto({290, 190, 10, 10}, reinterpret_cast<Uint8*>(read.data()), 40, 200));
    EXPECT_EQ(layer->heldTiles(), 2);

    EXPECT_EQ(layer->LetGoUnread(10 + SdlStillLayer::kKeptDraws), 0);
    EXPECT_EQ(layer->heldTiles(), 2) << "read within the draws a tile is kept";
    EXPECT_EQ(layer->LetGoUnread(11 + SdlStillLayer::kKeptDraws), 4 * kTile * kTile) << "the bytes let go";
    EXPECT_EQ(layer->heldTiles(), 1);
    EXPECT_FALSE(layer->Holds(0));
    EXPECT_TRUE(layer->Holds(5));
    ASSERT_TRUE(layer->Begin(0));
    layer->End();
    EXPECT_FALSE(layer->Holds(0)) << "made again, it holds nothing until drawn";

    // A fade over the whole output reads every tile; those nothing else read go soon after it ends.
    ASSERT_NO_FATAL_FAILURE(PaintTiles({0, 0, kWidth, kHeight}));
    std::vector<Uint32> whole(static_cast<std::size_t>(kWidth) * kHeight);
    const long long faded = 300;
    ASSERT_TRUE(
        layer->ReadInto({0, 0, kWidth, kHeight}, reinterpret_cast<Uint8*>(whole.data()), kWidth * 4, faded));
    ASSERT_TRUE(layer->ReadInto({290, 190, 10, 10}, reinterpret_cast<Uint8*>(read.data()), 40, faded - 1));
    layer->LetGoUnread(faded + SdlStillLayer::kBroadKeptDraws);
    EXPECT_EQ(layer->heldTiles(), 6);
    // Two whole tiles, the rest of the top row and the bottom row's first two: the output's edges cut them.
    constexpr int kRight = kWidth - 2 * kTile;
    constexpr int kBottom = kHeight - kTile;
    EXPECT_EQ(layer->LetGoUnread(faded + SdlStillLayer::kBroadKeptDraws + 1),
              4 * (2 * kTile * kTile + kRight * kTile + 2 * kTile * kBottom));
    EXPECT_EQ(layer->heldTiles(), 1) << "only the tile a small region read stays";
    EXPECT_TRUE(layer->Holds(5));

    ASSERT_NO_FATAL_FAILURE(PaintTiles({0, 0, 10, 10}));
    layer->Forget();
    EXPECT_FALSE(layer->Holds(5));
    EXPECT_EQ(layer->heldTiles(), 2) << "forgotten pictures keep their memory for the next";
    layer->Fit(kWidth, kHeight + 1, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(layer->heldTiles(), 0) << "another size lets every tile go";
}

} // namespace
