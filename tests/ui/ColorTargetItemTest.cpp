#include "ui/ColorTargetItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"
#include "ui/CountUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class ColorTargetItemTest : public Support::RuntimeFixture
{
protected:
    void SetUp() override
    {
        Engine::GameObject& root = MakeObject("Item");
        item = &root.AddComponent<UISystem::ColorTargetItem>(
            UISystem::ColorTargetItem::Parts{MakeObject("Ball", &root).AddComponent<Engine::Image>(),
                                             MakeObject("Count", &root).AddComponent<Engine::Text>(),
                                             MakeObject("Symbol", &root).AddComponent<Engine::Image>(),
                                             MakeObject("Tick", &root).AddComponent<Engine::Image>()});
    }

    /** long enough for any count to land */
    void Settle() { Seconds(UISystem::CountUp::kLongest + 2 * kFrame); }
    const Engine::Text& Count() const { return item->parts().targetText; }
    bool TickShown() const { return item->parts().tickImage.gameObject().activeSelf(); }

    UISystem::ColorTargetItem* item = nullptr;
};

TEST_F(ColorTargetItemTest, SetupTintsTheBallAndShowsTheCountAtOnce)
{
    const Engine::Color red = Engine::Color::Rgb(232, 71, 90);

    item->Setup(red, 12);

    EXPECT_EQ(item->parts().ballImage.color(), red);
    EXPECT_EQ(Count().text(), "12");
    EXPECT_FALSE(TickShown());
}

TEST_F(ColorTargetItemTest, TheCountRunsDownThroughEveryNumberToWhatIsLeft)
{
    item->Setup(Engine::Color::White(), 10);

    item->UpdateTarget(4);
    EXPECT_EQ(Count().text(), "10"); // counting starts with the next frame
    std::vector<int> seen{10};
    for (int frame = 0; frame < 120; ++frame)
    {
        Frames(1);
        const int shown = std::stoi(Count().text());
        if (seen.empty() || seen.back() != shown)
        {
            seen.push_back(shown);
        }
    }
    // From the old number through some between, never back up, and exactly the new one at the end.
    ASSERT_GE(seen.size(), 3u);
    for (std::size_t i = 1; i < seen.size(); ++i)
    {
        EXPECT_LT(seen[i], seen[i - 1]);
    }
    EXPECT_EQ(seen.back(), 4);
    EXPECT_FALSE(TickShown());
}

TEST_F(ColorTargetItemTest, ADoneColourCountsToZeroThenKeepsATickInPlaceOfItsCount)
{
    struct Case
    {
        int left;
    };
    for (const Case c : {Case{0}, Case{-2}, Case{-25}})
    {
        SCOPED_TRACE(c.left);
        item->Setup(Engine::Color::White(), 3);
        item->UpdateTarget(c.left);
        Frames(2);
        EXPECT_FALSE(TickShown()); // still counting
        Settle();
        EXPECT_TRUE(TickShown());
        EXPECT_FALSE(Count().gameObject().activeSelf());
        EXPECT_EQ(Count().text(), "0"); // never a negative count

        // More collected later: the tick stays.
        item->UpdateTarget(c.left - 1);
        Settle();
        EXPECT_TRUE(TickShown());
    }
    // A new level's item starts with its count again.
    item->Setup(Engine::Color::White(), 5);
    EXPECT_FALSE(TickShown());
    EXPECT_TRUE(Count().gameObject().activeSelf());
    EXPECT_EQ(Count().text(), "5");
    // A colour that asks for nothing is done from the start.
    item->Setup(Engine::Color::White(), 0);
    EXPECT_TRUE(TickShown());
}

} // namespace
