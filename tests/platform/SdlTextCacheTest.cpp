#include "platform/sdl/SdlTextCache.h"

#include "engine/core/Log.h"
#include "platform/sdl/SdlApp.h"

#include <gtest/gtest.h>

#include <string>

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
        cache.reset();
        renderer.reset();
        surface.reset();
    }

    Platform::SdlApp app{Platform::SdlApp::Mode::Headless};
    Platform::SurfacePtr surface;
    Platform::RendererPtr renderer;
    std::unique_ptr<SdlTextCache> cache;
};

} // namespace

TEST_F(SdlTextCacheTest, TheSameTextInTheSameFontSizeAndWidthIsMadeOnce)
{
    const SdlTextCache::Block* block = cache->Get("DejaVuSans", 20, 0.0f, "Level 1", 1);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->lines.size(), 1u);
    EXPECT_GT(block->lines[0].width, 0);
    EXPECT_EQ(cache->Get("DejaVuSans", 20, 0.0f, "Level 1", 2), block);
    EXPECT_EQ(cache->count(), 1);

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
    EXPECT_EQ(cache->Get("NoSuchFont", 20, 0.0f, "y", 2), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);

    EXPECT_EQ(cache->Get("../fonts/DejaVuSans", 20, 0.0f, "x", 3), nullptr)
        << "a name must not leave the folder";
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].text.find("is not a file name"), std::string::npos) << log.Lines()[1].text;
    EXPECT_EQ(cache->count(), 0);
}

TEST_F(SdlTextCacheTest, ABlockGoesOnlyAfterItsLifetimeWithoutUse)
{
    constexpr long long kLifetime = 240; // frames without a draw
    cache->Get("DejaVuSans", 20, 0.0f, "kept", 60);
    cache->Get("DejaVuSans", 20, 0.0f, "dropped", 60);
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

TEST_F(SdlTextCacheTest, PastTheBudgetTheLeastRecentlyUsedBlocksGoButNoneUsedInThisFrame)
{
    // Numbers of two digits, all as wide, large enough that a few pass the budget.
    const auto number = [](int i) { return std::to_string(10 + i); };
    ASSERT_NE(cache->Get("DejaVuSans", 150, 0.0f, number(0), 1), nullptr);
    const long long each = cache->bytes();
    ASSERT_GT(each, 0);
    const int fitting = static_cast<int>(SdlTextCache::kBudgetBytes / each);
    ASSERT_GE(fitting, 3);
    for (int i = 1; i < fitting; ++i)
    {
        cache->Get("DejaVuSans", 150, 0.0f, number(i), 1 + i);
    }
    EXPECT_EQ(cache->count(), fitting) << "all within the budget";
    EXPECT_EQ(cache->bytes(), each * fitting);

    cache->Get("DejaVuSans", 150, 0.0f, number(0), 100); // the oldest drawn again
    cache->Get("DejaVuSans", 150, 0.0f, number(89), 101);
    EXPECT_LE(cache->bytes(), SdlTextCache::kBudgetBytes);
    EXPECT_TRUE(cache->holds("DejaVuSans", 150, 0.0f, number(0)));
    EXPECT_FALSE(cache->holds("DejaVuSans", 150, 0.0f, number(1))) << "the least recently drawn went first";
    EXPECT_TRUE(cache->holds("DejaVuSans", 150, 0.0f, number(2)));
    EXPECT_TRUE(cache->holds("DejaVuSans", 150, 0.0f, number(89)));

    // Everything one frame draws stays, over the budget if it must, until a later frame makes a block.
    for (int i = 0; i <= fitting; ++i)
    {
        ASSERT_NE(cache->Get("DejaVuSans", 150, 0.0f, number(50 + i), 200), nullptr);
    }
    EXPECT_EQ(cache->count(), fitting + 1);
    EXPECT_GT(cache->bytes(), SdlTextCache::kBudgetBytes);
    EXPECT_TRUE(cache->holds("DejaVuSans", 150, 0.0f, number(50)));
    cache->Get("DejaVuSans", 150, 0.0f, number(40), 201);
    EXPECT_LE(cache->bytes(), SdlTextCache::kBudgetBytes);
    EXPECT_TRUE(cache->holds("DejaVuSans", 150, 0.0f, number(40)));

    // Blocks that outlive their lifetime give their bytes back.
    cache->EvictUnused(600);
    EXPECT_EQ(cache->count(), 0);
    EXPECT_EQ(cache->bytes(), 0);
}
