/*
 * Exercises the text cache against real fonts: lookups and sharing of blocks, line breaking,
 * eviction by age and by bytes, and the compact form in which a line's pixels are kept. Each
 * lookup carries a frame number chosen by the test, so ageing is simulated without drawing or
 * waiting. The fixture builds the surface, the renderer on it and the cache on that renderer, and
 * takes them down in reverse. Some tests make further caches on the same renderer when they need
 * one with no earlier lookups.
 */
#include "platform/sdl/SdlTextCache.h"

#include "engine/core/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlFontFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using Platform::SdlTextCache;

// A software renderer on a small surface: the cache only needs somewhere to make textures.
class SdlTextCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.ok()) << app.error();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_NE(surface, nullptr);
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_NE(renderer, nullptr);
        cache = std::make_unique<SdlTextCache>(*renderer, std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    }
    void TearDown() override
    {
        // The cache holds textures of the renderer, and the software renderer draws into the
        // surface, so each must go before what it depends on.
        cache.reset();
        renderer.reset();
        surface.reset();
    }

    // Members are destroyed in reverse order of declaration, so the app outlives the surface, the
    // renderer and the cache made while it exists.
    Platform::SdlApp app{Platform::SdlApp::Mode::Headless};
    Platform::SurfacePtr surface;
    Platform::RendererPtr renderer;
    std::unique_ptr<SdlTextCache> cache;
};

} // namespace

TEST_F(SdlTextCacheTest, TheSameTextInTheSameFontSizeAndWidthIsMadeOnce)
{
    // The arguments are font, pixel size, wrap width, text and frame number; a width of 0 means no
    // wrapping.
    const SdlTextCache::Block* block = cache->Get("DejaVuSans", 20, 0.0f, "Level 1", 1);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->lines.size(), 1u);
    EXPECT_GT(block->lines[0].width, 0);
    // Comparing pointers proves that the stored block was handed out again, although the frame
    // number differs.
    EXPECT_EQ(cache->Get("DejaVuSans", 20, 0.0f, "Level 1", 2), block);
    EXPECT_EQ(cache->count(), 1);

    // Another size or a width too narrow for the text needs a layout of its own, so the two
    // lookups bring the count from 1 to 3.
    EXPECT_NE(cache->Get("DejaVuSans", 21, 0.0f, "Level 1", 2), block);
    EXPECT_NE(cache->Get("DejaVuSans", 20, 30.0f, "Level 1", 2), block);
    EXPECT_EQ(cache->count(), 3);
}

TEST_F(SdlTextCacheTest, WrapsAtSpacesAndNewLinesAndKeepsEmptyLines)
{
    const SdlTextCache::Block* narrow = cache->Get("DejaVuSans", 20, 40.0f, "one two three", 1);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->lines.size(), 3u);

    const SdlTextCache::Block* lines = cache->Get("DejaVuSans", 20, 0.0f, "a\n\nb", 1);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->lines.size(), 3u);
    // The empty line between the two breaks has no picture, but it stays in the list so that "b"
    // is placed on the third line.
    EXPECT_EQ(lines->lines[1].texture, nullptr);
}

TEST_F(SdlTextCacheTest, AWrappedParagraphIsBalancedAndNeverEndsOnALoneWord)
{
    const std::string text = "Collect 85 balls in 20 moves";
    const SdlTextCache::Block* whole = cache->Get("DejaVuSans", 20, 0.0f, text, 1);
    const SdlTextCache::Block* lastWord = cache->Get("DejaVuSans", 20, 0.0f, "moves", 1);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(lastWord, nullptr);
    // Just too narrow for one line: filled greedily, the second line would hold "moves" alone.
    const float width = static_cast<float>(whole->lines[0].width) - 3.0f;
    const SdlTextCache::Block* wrapped = cache->Get("DejaVuSans", 20, width, text, 1);
    ASSERT_NE(wrapped, nullptr);
    ASSERT_EQ(wrapped->lines.size(), 2u);
    // A second line wider than "moves" must hold at least one more word, which shows that the
    // break was moved back from the greedy place.
    EXPECT_GT(wrapped->lines[1].width, lastWord->lines[0].width) << "more than the last word on its line";
    for (const SdlTextCache::Line& line : wrapped->lines)
    {
        EXPECT_LE(static_cast<float>(line.width), width);
    }
}

TEST_F(SdlTextCacheTest, AFontThatCannotBeOpenedGivesNothingAndIsReportedOnce)
{
    Engine::LogCapture log;
    EXPECT_EQ(cache->Get("NoSuchFont", 20, 0.0f, "x", 1), nullptr);
    // The text and the frame differ from the first try, so a single log line means the failure is
    // remembered for the font and not for the text.
    EXPECT_EQ(cache->Get("NoSuchFont", 20, 0.0f, "y", 2), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);

    EXPECT_EQ(cache->Get("../fonts/DejaVuSans", 20, 0.0f, "x", 3), nullptr)
        << "a name must not leave the folder";
    ASSERT_EQ(log.Lines().size(), 2u);
    // The path would lead back to a font that exists, so it is the form of the name that is
    // refused, with a message of its own. The count below shows that failed lookups leave no block
    // behind.
    EXPECT_NE(log.Lines()[1].text.find("is not a file name"), std::string::npos) << log.Lines()[1].text;
    EXPECT_EQ(cache->count(), 0);
}

TEST_F(SdlTextCacheTest, ABlockGoesOnlyAfterItsLifetimeWithoutUse)
{
    constexpr long long kLifetime = 240; // frames without a draw
    cache->Get("DejaVuSans", 20, 0.0f, "kept", 60);
    cache->Get("DejaVuSans", 20, 0.0f, "dropped", 60);
    // This lookup moves the last use of "kept" to frame 300, while "dropped" stays at 60. At frame
    // 300 "dropped" has been idle for 300 - 60 = 240 frames, which is still allowed. At frame 360
    // it has been idle for 300 and goes, while "kept" has been idle for 60.
    cache->Get("DejaVuSans", 20, 0.0f, "kept", 60 + kLifetime);
    cache->EvictUnused(60 + kLifetime);
    EXPECT_EQ(cache->count(), 2) << "exactly the lifetime is not over it";
    cache->EvictUnused(120 + kLifetime);
    EXPECT_EQ(cache->count(), 1);
    EXPECT_EQ(cache->Get("DejaVuSans", 20, 0.0f, "kept", 121 + kLifetime)->lines.size(), 1u);
}

TEST_F(SdlTextCacheTest, ATextIsLaidOutAtItsOwnSizeWhateverSizeTheFontWasSetToBefore)
{
    // One face serves every size: a text made after another size must come out as it would first.
    SdlTextCache fresh(*renderer, std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    const SdlTextCache::Block* alone = fresh.Get("DejaVuSans", 20, 60.0f, "Moves left", 1);
    ASSERT_NE(alone, nullptr);
    // A larger and a smaller size come first in turn; 20 is the control case, where the size does
    // not change between the two lookups. Each round needs its own cache, or the block from the
    // round before would be returned without a new layout.
    for (const int before : {40, 7, 20})
    {
        SCOPED_TRACE(before);
        SdlTextCache shared(*renderer, std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
        ASSERT_NE(shared.Get("DejaVuSans", before, 0.0f, "Level", 1), nullptr);
        const SdlTextCache::Block* after = shared.Get("DejaVuSans", 20, 60.0f, "Moves left", 1);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->lineSkip, alone->lineSkip);
        EXPECT_EQ(after->fontHeight, alone->fontHeight);
        ASSERT_EQ(after->lines.size(), alone->lines.size());
        for (std::size_t i = 0; i < alone->lines.size(); ++i)
        {
            EXPECT_EQ(after->lines[i].width, alone->lines[i].width);
            EXPECT_EQ(after->lines[i].height, alone->lines[i].height);
        }
    }
}

TEST_F(SdlTextCacheTest, AnUnbrokenTextServesEveryWidthItFitsInWithOneBlock)
{
    // A text scaled by a tween asks for a new width each frame; while none of its lines breaks, the block
    // is the same.
    const std::string text = "Tap to play";
    const SdlTextCache::Block* whole = cache->Get("DejaVuSans", 20, 0.0f, text, 1);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(whole->lines.size(), 1u);
    const float fits = static_cast<float>(whole->lines[0].width);
    struct Case
    {
        float width;
        bool shared;
    };
    // The exact width still counts as fitting. Two pixels less already forces a break, so that
    // case needs both a new block and more than one line.
    for (const Case& c : {Case{fits, true}, Case{fits + 40.0f, true}, Case{fits + 400.0f, true},
                          Case{fits - 2.0f, false}, Case{fits * 0.5f, false}})
    {
        SCOPED_TRACE(c.width);
        const SdlTextCache::Block* block = cache->Get("DejaVuSans", 20, c.width, text, 2);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block == whole, c.shared);
        EXPECT_EQ(block->lines.size() == 1u, c.shared);
    }
    EXPECT_EQ(cache->count(), 3) << "the two narrower widths keep a block each";

    // Asked first at a width, the block serves no width at all and the wider ones too.
    SdlTextCache fresh(*renderer, std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    const SdlTextCache::Block* first = fresh.Get("DejaVuSans", 20, fits + 10.0f, text, 1);
    EXPECT_EQ(fresh.Get("DejaVuSans", 20, 0.0f, text, 1), first);
    EXPECT_EQ(fresh.Get("DejaVuSans", 20, fits + 90.0f, text, 1), first);
    EXPECT_EQ(fresh.count(), 1);

    // One word never breaks, however narrow.
    const SdlTextCache::Block* word = fresh.Get("DejaVuSans", 20, 300.0f, "Level", 1);
    EXPECT_EQ(fresh.Get("DejaVuSans", 20, 3.0f, "Level", 1), word);
}

TEST_F(SdlTextCacheTest, PastTheBudgetTheLeastRecentlyUsedBlocksGoButNoneUsedInThisFrameOrTheOneBefore)
{
    // Numbers of two digits, all as large, large enough that a few pass the budget.
    const auto number = [](int i) { return std::to_string(10 + i); };
    const auto get = [&](int i, long long frame)
    { return cache->Get("DejaVuSans", 300, 0.0f, number(i), frame); };
    const auto held = [&](int i) { return cache->holds("DejaVuSans", 300, 0.0f, number(i)); };
    ASSERT_NE(get(0, 10), nullptr);
    const long long each = cache->bytes();
    ASSERT_GT(each, 0);
    // Enough blocks for three times the budget, so the loop below must push old ones out. The
    // limit of 80 keeps the numbers at two digits: the last one is at most 10 + 78 = 88.
    const int beyond = static_cast<int>(3 * SdlTextCache::kBudgetBytes / each);
    ASSERT_LT(beyond, 80);
    for (int i = 1; i < beyond; ++i)
    {
        // Lookups lie ten frames apart, so earlier blocks are not protected as recently drawn and
        // the budget can be kept after every step.
        ASSERT_NE(get(i, 10 + 10 * i), nullptr);
        ASSERT_LE(cache->bytes(), SdlTextCache::kBudgetBytes) << i;
    }
    EXPECT_FALSE(held(0)) << "the first went";
    EXPECT_TRUE(held(beyond - 1));

    // Drawn again, an older block outlasts a newer one.
    int older = beyond - 1;
    // Blocks went in order of age, so those still held form an unbroken run up to the newest.
    // Walking down from the newest finds the oldest survivor.
    while (older > 0 && held(older - 1))
    {
        --older;
    }
    // At least two newer blocks must remain, so that the neighbour compared below is not the
    // newest one.
    ASSERT_LT(older, beyond - 2);
    get(older, 2000);
    int made = 100;
    // New texts at later frames, from 2000 + 10 * 100 = 3000 on, press on the budget until the
    // neighbour goes. The older block, last used at frame 2000, must still be there at that
    // moment.
    while (held(older + 1))
    {
        ASSERT_NE(get(made, 2000 + 10 * made), nullptr);
        ++made;
    }
    EXPECT_TRUE(held(older));

    // What one frame draws stays, over the budget if it must, through the next frame too.
    for (int i = 0; i < beyond; ++i)
    {
        // All of these share frame 5000 and together need about three times the budget, so none of
        // them may be dropped to make room for the next.
        ASSERT_NE(get(200 + i, 5000), nullptr);
    }
    EXPECT_GT(cache->bytes(), SdlTextCache::kBudgetBytes);
    get(300, 5001);
    // At frame 5001 the blocks of 5000 belong to the frame before and are still protected. At 5002
    // they are two frames old, so that lookup can bring the total back under the budget.
    EXPECT_TRUE(held(200));
    EXPECT_GT(cache->bytes(), SdlTextCache::kBudgetBytes);
    get(301, 5002);
    EXPECT_LE(cache->bytes(), SdlTextCache::kBudgetBytes);
    EXPECT_TRUE(held(301));

    // Blocks that outlive their lifetime give their bytes back.
    cache->EvictUnused(5400);
    // The latest use was at frame 5002, so at 5400 even the newest block has been idle for 398
    // frames, beyond the lifetime of 240.
    EXPECT_EQ(cache->count(), 0);
    EXPECT_EQ(cache->bytes(), 0);
}

TEST_F(SdlTextCacheTest, ALineKeptAsPaletteAndIndicesReadsBackItsExactPixels)
{
    // A plain text is one colour at many alphas, a shadowed one a few hundred values; whatever the picture,
    // each pixel reads back as it was, in fewer bytes where the values allow.
    struct Case
    {
        const char* name;
        int width;
        int height;
        Uint32 (*pixel)(int x, int y);
        long long mostBytes; // in 4-byte pixels: what the line may take
    };
    // The limits follow from the values in each picture. 256 alphas fit one byte a pixel plus 256
    // * 4 = 1024 bytes of palette; 200 * 3 = 600 values need two bytes a pixel and 600 entries.
    // 300 * 260 = 78000 different values exceed the 65536 that two bytes can number, so the pixels
    // stay whole. For 3 by 2 pixels, 6 indices and 24 bytes of palette would be more than the 24
    // bytes of the pixels.
    const Case cases[] = {
        {"one colour at every alpha", 300, 40,
         [](int x, int y) { return (static_cast<Uint32>((x + y) % 256) << 24) | 0x00FFC828u; },
         300LL * 40 + 1024},
        {"hundreds of values", 300, 40,
         [](int x, int y) { return (static_cast<Uint32>(x % 200) << 24) | static_cast<Uint32>(y % 3); },
         2LL * 300 * 40 + 4LL * 600},
        {"more values than two bytes tell apart", 300, 260,
         [](int x, int y) { return static_cast<Uint32>(y * 300 + x) * 2654435761u; }, 4LL * 300 * 260},
        {"smaller as its pixels", 3, 2, [](int x, int y) { return static_cast<Uint32>(y * 3 + x + 1) << 24; },
         4LL * 3 * 2},
        {"all clear", 50, 20, [](int, int) { return 0u; }, 50LL * 20 + 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Platform::SurfacePtr picture(
            SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_NE(picture, nullptr);
        // Rows are found through the pitch, in bytes, because a surface may pad its rows beyond
        // the width.
        const auto at = [&](int x, int y)
        {
            return reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * picture->pitch) +
                   x;
        };
        for (int y = 0; y < c.height; ++y)
        {
            for (int x = 0; x < c.width; ++x)
            {
                *at(x, y) = c.pixel(x, y);
            }
        }
        SdlTextCache::Line line;
        line.width = c.width - 2; // with a shadow of 2 the pixels are 2 wider and taller than the text
        line.height = c.height - 2;
        line.shadow = 2;
        SdlTextCache::KeepIndexed(*picture, line);
        EXPECT_TRUE(line.drawable());
        EXPECT_LE(line.bytes(), c.mostBytes);
        const Platform::SurfacePtr back = line.Pixels();
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->w, c.width);
        ASSERT_EQ(back->h, c.height);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
        {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(back->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * back->pitch);
            for (int x = 0; x < c.width; ++x)
            {
                // Differences are counted and checked once, so a broken picture gives one failure
                // instead of thousands.
                wrong += row[x] != *at(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
        // A part of a row, as a clipped draw reads it.
        const int from = c.width / 3;
        // Leaves out pixels at both ends: for a width of 300 it reads 199 pixels from 100 to 298.
        // An offset mistake at either side would show in the comparison.
        const int count = c.width - from - 1;
        std::vector<Uint32> part(static_cast<std::size_t>(count));
        line.Row(c.height - 1, from, count, part.data());
        EXPECT_TRUE(std::equal(part.begin(), part.end(), at(from, c.height - 1)));
    }
}

TEST_F(SdlTextCacheTest, APlainTextKeepsAByteAPixelAndReadsBackAsRendered)
{
    const SDL_Color gold{255, 200, 40, 255};
    const SdlTextCache::Block* block =
        cache->Get("DejaVuSans-Bold", 40, 0.0f, "Level complete!", 1, SdlTextCache::Look{gold, 0});
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->lines.size(), 1u);
    const SdlTextCache::Line& line = block->lines[0];
    // One byte for each pixel and at most 256 palette entries of four bytes.
    EXPECT_LE(line.bytes(), static_cast<long long>(line.pixelWidth()) * line.pixelHeight() + 1024);

    std::string error;
    // The same text is rendered directly from the font file, without the cache, to serve as the
    // reference.
    const auto face = Platform::SdlFontFace::Open(
        std::filesystem::path(LINKFALL_DATA_DIR) / "fonts" / "DejaVuSans-Bold.ttf", error);
    ASSERT_TRUE(face && face->SetSize(40)) << error;
    const Platform::SurfacePtr rendered = face->Render("Level complete!", gold);
    const Platform::SurfacePtr back = line.Pixels();
    ASSERT_TRUE(rendered && back);
    ASSERT_EQ(back->w, rendered->w);
    ASSERT_EQ(back->h, rendered->h);
    for (int y = 0; y < back->h; ++y)
    {
        // Only the four bytes of each visible pixel are compared; the padding after them may
        // differ, as may the pitch of the two surfaces.
        ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(back->pixels) +
                                  static_cast<std::ptrdiff_t>(y) * back->pitch,
                              static_cast<const Uint8*>(rendered->pixels) +
                                  static_cast<std::ptrdiff_t>(y) * rendered->pitch,
                              static_cast<std::size_t>(back->w) * 4),
                  0)
            << "row " << y;
    }
}
