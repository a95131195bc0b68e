/*
 * Checks the panel that shows a colour challenge: the moves left and one tinted item per target
 * colour with the count still to collect. A test hands a record to Setup, which builds the items,
 * then may change that same record and call UpdateInfo, after which frames must run before a
 * counted number has landed. Results are read from the panel's map of items by colour and,
 * separately, from the children of the holder object, so the map and the scene are held to agree.
 */
#include "ui/ColorGameInfoPanel.h"

#include "InfoPanelScene.h"
#include "board/BallSymbols.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ColorTargetItem.h"
#include "ui/CountUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Model::BallType;

class ColorGameInfoPanelTest : public UiTest::InfoPanelScene<UiTest::ColorPanelKind>
{
protected:
    static std::shared_ptr<Model::ColorGameData> Record(const Model::BallCounts& targets, int moves)
    {
        return UiTest::ColorPanelKind::Record(targets, moves);
    }

    std::string CountOf(BallType type) const
    {
        return panel->targetItems->at(type)->parts().targetText.text();
    }
    /** long enough for any count to land */
    void Settle() { Seconds(UISystem::CountUp::kLongest + 2 * kFrame); }
    // Counts scene objects rather than map entries, so an item dropped from the map but left under
    // the holder still shows up as a failure.
    int HolderChildren() const { return panel->parts().targetItemsHolder.gameObject().childCount(); }
};

TEST_F(ColorGameInfoPanelTest, SetupMakesOneTintedItemPerTargetColour)
{
    panel->Setup(Record({{BallType::Red, 10}, {BallType::Blue, 6}}, 15));

    EXPECT_EQ(panel->parts().movesText.text(), "15");
    ASSERT_EQ(panel->targetItems->size(), 2u);
    EXPECT_EQ(HolderChildren(), 2);
    EXPECT_EQ(CountOf(BallType::Red), "10");
    EXPECT_EQ(CountOf(BallType::Blue), "6");
    EXPECT_EQ(panel->targetItems->at(BallType::Red)->parts().ballImage.color(),
              Engine::Color::Rgb(228, 67, 83));
    EXPECT_EQ(panel->targetItems->at(BallType::Blue)->parts().ballImage.color(),
              Engine::Color::Rgb(117, 163, 255));
    // Side by side, in colour order.
    EXPECT_LT(panel->targetItems->at(BallType::Red)->rectTransform().anchoredPosition().x,
              panel->targetItems->at(BallType::Blue)->rectTransform().anchoredPosition().x);
}

TEST_F(ColorGameInfoPanelTest, AColourWithoutABallConfigurationIsLoggedOnceAndSkipped)
{
    Engine::LogCapture capture;

    // Purple is the colour the panel finds no ball configuration for, so three targets give two
    // items, and Yellow after it must still get its own.
    panel->Setup(Record({{BallType::Red, 4}, {BallType::Purple, 3}, {BallType::Yellow, 2}}, 9));

    EXPECT_EQ(capture.Count("Purple : Ball not found!"), 1);
    // The total is checked beside the match, so a second message of any other wording fails too.
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(panel->targetItems->size(), 2u);
    EXPECT_EQ(panel->targetItems->count(BallType::Purple), 0u);
    EXPECT_EQ(CountOf(BallType::Yellow), "2");

    // Its count changing later finds no item and is passed over.
    auto record = Record({{BallType::Red, 4}, {BallType::Purple, 3}}, 9);
    panel->Setup(record);
    record->currentTarget[BallType::Purple] = 1;
    record->currentTarget[BallType::Red] = 3;
    panel->UpdateInfo();
    Settle();
    EXPECT_EQ(CountOf(BallType::Red), "3");
}

TEST_F(ColorGameInfoPanelTest, UpdateInfoShowsWhatIsLeftAndNeverBelowZero)
{
    auto record = Record({{BallType::Red, 4}, {BallType::Green, 5}}, 9);
    panel->Setup(record);
    record->movesCount = 8;
    // Two more red balls were collected than the target asked for. The record keeps the negative
    // number and the panel has to show 0.
    record->currentTarget[BallType::Red] = -2;
    record->currentTarget[BallType::Green] = 1;

    panel->UpdateInfo();
    Settle();

    EXPECT_EQ(panel->parts().movesText.text(), "8");
    EXPECT_EQ(CountOf(BallType::Red), "0");
    EXPECT_EQ(CountOf(BallType::Green), "1");
}

TEST_F(ColorGameInfoPanelTest, AfterACollectEachCountRunsDownFromTheOldNumberAndLandsOnTheNewOne)
{
    auto record = Record({{BallType::Red, 12}, {BallType::Green, 5}}, 9);
    panel->Setup(record);
    record->currentTarget[BallType::Red] = 3;
    panel->UpdateInfo();

    std::vector<int> red;
    for (int frame = 0; frame < 60; ++frame)
    {
        Frames(1);
        red.push_back(std::stoi(CountOf(BallType::Red)));
        EXPECT_EQ(CountOf(BallType::Green), "5"); // an untouched colour does not move
    }
    // Some frame must show a number from 4 to 11. Without this check a count that jumped from 12
    // straight to 3 would pass the two checks below.
    EXPECT_TRUE(std::any_of(red.begin(), red.end(), [](int shown) { return shown > 3 && shown < 12; }));
    // Read backwards the numbers must not fall, which means that read forwards they never rise.
    // Equal neighbours are allowed, because one number may stay on screen for several frames, as
    // in 12, 12, 11, 9.
    EXPECT_TRUE(std::is_sorted(red.rbegin(), red.rend()));
    EXPECT_EQ(red.back(), 3);
}

TEST_F(ColorGameInfoPanelTest, ATemplateWithoutAnItemIsOneErrorLineAndNoItems)
{
    Engine::LogCapture capture;
    // The replacement has to be in place before Setup, which makes the items from it. It creates a
    // bare object under the holder, with no item component on it.
    panel->targetItemPrefab =
        Engine::Prefab{"Plain",
                       [](Engine::Runtime& runtime, Engine::GameObject* holder) -> Engine::GameObject&
                       { return Engine::GameObject::Create(runtime, "Plain", holder); }};

    panel->Setup(Record({{BallType::Red, 4}, {BallType::Blue, 3}}, 9));
    // The bare object was created as a child of the holder, so finding no children after this
    // frame means the panel took it away again.
    Frames(1);

    EXPECT_EQ(capture.Count("ColorGameInfoPanel: the item template Plain makes no ColorTargetItem"), 1);
    EXPECT_TRUE(panel->targetItems->empty());
    EXPECT_EQ(HolderChildren(), 0);
}

TEST_F(ColorGameInfoPanelTest, EverySetupRebuildsTheItems)
{
    panel->Setup(Record({{BallType::Red, 4}, {BallType::Green, 5}, {BallType::Blue, 2}}, 9));

    // No frame runs between the two calls, so the three old items must have left the holder by the
    // time Setup returns. If they lingered, the holder would count four children.
    panel->Setup(Record({{BallType::Yellow, 7}}, 3));

    EXPECT_EQ(HolderChildren(), 1);
    ASSERT_EQ(panel->targetItems->size(), 1u);
    EXPECT_EQ(CountOf(BallType::Yellow), "7");
}

TEST_F(ColorGameInfoPanelTest, ARecordOfAnotherModeRebuildsTheItemsFromThePreviousOne)
{
    auto kept = Record({{BallType::Red, 4}}, 9);
    panel->Setup(kept);
    // Changed after Setup has read 9. The moves text showing 6 later proves that the fallback
    // reads the kept record again instead of leaving the old text standing.
    kept->movesCount = 6;

    panel->Setup(UiTest::ColorPanelKind::WrongRecord());

    EXPECT_EQ(panel->parts().movesText.text(), "6");
    EXPECT_EQ(HolderChildren(), 1);
    EXPECT_EQ(CountOf(BallType::Red), "4");
}

TEST_F(ColorGameInfoPanelTest, AWrongRecordBeforeAnyGoodOneMakesNoItems)
{
    // There is no earlier record to fall back on here, so both calls must cope with having nothing
    // to show.
    panel->Setup(nullptr);
    panel->UpdateInfo();

    EXPECT_EQ(HolderChildren(), 0);
}

} // namespace

namespace
{

TEST_F(ColorGameInfoPanelTest, TheItemsShowTheShapesOfTheirColoursWhileTheBallsDo)
{
    auto& symbols = MakeObject("Symbols").AddComponent<Gameplay::BallSymbols>();
    panel->symbols = &symbols;
    panel->Setup(Record({{BallType::Red, 10}, {BallType::Blue, 6}}, 15));
    // Looks the item up on each call, because Setup replaces the items and a pointer kept from the
    // first level would refer to one that is gone.
    const auto symbolOf = [this](BallType type)
    { return &panel->targetItems->at(type)->parts().symbolImage; };
    EXPECT_FALSE(symbolOf(BallType::Red)->gameObject().activeSelf());

    symbols.SetShown(true);
    for (BallType type : {BallType::Red, BallType::Blue})
    {
        EXPECT_TRUE(symbolOf(type)->gameObject().activeSelf());
        EXPECT_EQ(symbolOf(type)->sprite(), Gameplay::BallSymbols::SpriteOf(type));
    }
    // The next level's items are made with the shapes already on.
    panel->Setup(Record({{BallType::Green, 3}}, 9));
    EXPECT_TRUE(symbolOf(BallType::Green)->gameObject().activeSelf());
    EXPECT_EQ(symbolOf(BallType::Green)->sprite(), Gameplay::BallSymbols::SpriteOf(BallType::Green));

    symbols.SetShown(false);
    EXPECT_FALSE(symbolOf(BallType::Green)->gameObject().activeSelf());
}

} // namespace
