#include "ui/ColorTargetItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

class ColorTargetItemTest : public Support::RuntimeFixture
{
protected:
    void SetUp() override
    {
        item = &MakeObject("Item").AddComponent<UISystem::ColorTargetItem>();
        item->ballImage = &MakeObject("Ball", &item->gameObject()).AddComponent<Engine::Image>();
        item->targetText = &MakeObject("Count", &item->gameObject()).AddComponent<Engine::Text>();
    }

    UISystem::ColorTargetItem* item = nullptr;
};

TEST_F(ColorTargetItemTest, SetupTintsTheBallAndShowsTheCount)
{
    const Engine::Color red = Engine::Color::Rgb(232, 71, 90);

    item->Setup(red, 12);

    EXPECT_EQ(item->ballImage->color(), red);
    EXPECT_EQ(item->targetText->text(), "12");
}

TEST_F(ColorTargetItemTest, UpdateTargetNeverShowsANegativeCount)
{
    struct Case
    {
        int target;
        const char* text;
    };
    for (const Case c : {Case{7, "7"}, Case{0, "0"}, Case{-1, "0"}, Case{-25, "0"}})
    {
        SCOPED_TRACE(c.target);
        item->UpdateTarget(c.target);
        EXPECT_EQ(item->targetText->text(), c.text);
    }
}

} // namespace

namespace
{

TEST_F(ColorTargetItemTest, ADoneColourShowsATickInPlaceOfItsCount)
{
    item->tickImage = &MakeObject("Tick", &item->gameObject()).AddComponent<Engine::Image>();
    item->Setup(Engine::Color::White(), 3);
    EXPECT_FALSE(item->tickImage->gameObject().activeSelf());
    EXPECT_TRUE(item->targetText->gameObject().activeSelf());
    for (const int left : {0, -2})
    {
        item->UpdateTarget(left);
        EXPECT_TRUE(item->tickImage->gameObject().activeSelf()) << left;
        EXPECT_FALSE(item->targetText->gameObject().activeSelf()) << left;
    }
    // A new level's item starts with its count again.
    item->Setup(Engine::Color::White(), 5);
    EXPECT_FALSE(item->tickImage->gameObject().activeSelf());
    EXPECT_EQ(item->targetText->text(), "5");
}

} // namespace
