#include "ui/ColorTargetItem.h"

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
