/*
 * Checks the level picker, whose test mode switch reveals a second switch, a background, a number
 * field and a play button. The field is kept between 1 and 1000, and the index handed to the
 * callback is one less. The fixture shows the picker before each test, and its callback stores the
 * played index with the state of test mode at that moment, since playing switches the mode off
 * afterwards.
 */
#include "ui/QAPopUp.h"

#include "UiTestScene.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "ui/QAPopUpData.h"
#include "ui/QAPopUpTemplate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{

struct Played
{
    std::int32_t index;
    bool qaMode;
};

class QAPopUpTest : public UiTest::UiScene
{
protected:
    void SetUp() override
    {
        Build({}, {UISystem::QAPopUpTemplate::Make()});
        auto data = std::make_shared<UISystem::QAPopUpData>();
        // Reads picker when play is pressed, not now, so it may be set after the record is made.
        data->onPlayButton = [this](std::int32_t index) { played.push_back({index, picker->IsQAMode()}); };
        picker = popUps().Show<UISystem::QAPopUp>(data, {}, true);
        ASSERT_NE(picker, nullptr);
    }

    void TestMode(bool on) { picker->parts().m_QAModeToggle.SetIsOn(on); }
    Engine::InputField& field() { return picker->parts().m_LvlInputField; }
    /** whether each control test mode reveals is shown: second switch, background, field, play */
    std::vector<bool> Revealed()
    {
        // Callers compare with four equal values, so the controls must all show or all hide
        // together.
        return {picker->parts().m_TwoTargetToggle.gameObject().activeSelf(),
                picker->parts().m_BG.activeSelf(), field().gameObject().activeSelf(),
                picker->parts().m_PlayLvlButton.gameObject().activeSelf()};
    }

    UISystem::QAPopUp* picker = nullptr;
    std::vector<Played> played;
};

} // namespace

TEST_F(QAPopUpTest, StartsWithTestModeOffAndTheSwitchRevealsAndHidesItsControlsAlike)
{
    EXPECT_FALSE(picker->IsQAMode());
    EXPECT_EQ(Revealed(), std::vector<bool>(4, false));
    TestMode(true);
    EXPECT_TRUE(picker->IsQAMode());
    EXPECT_EQ(Revealed(), std::vector<bool>(4, true));
    TestMode(false);
    EXPECT_EQ(Revealed(), std::vector<bool>(4, false));
}

TEST_F(QAPopUpTest, TheFieldIsHeldInOneToAThousand)
{
    // The level is the index behind the shown number: 0042 is shown as 42 and gives 41, and 1500
    // is held at 1000 and gives 999.
    struct Case
    {
        const char* typed;
        const char* shown;
        std::int32_t level;
    };
    const Case cases[] = {
        {"7", "7", 6},
        {"0", "1", 0},
        {"-5", "1", 0},
        {"-999", "1", 0},
        {"1500", "1000", 999},
        {"1000", "1000", 999},
        {"999", "999", 998},
        {"0042", "42", 41},
        {"", "1", 0},
        // The integer check lets a lone minus sign through; it is no number, so the field shows 1.
        {"-", "1", 0},
        // Four characters at most: the rest is cut before the clamp.
        {"123456", "1000", 999},
    };
    TestMode(true);
    for (const Case& c : cases)
    {
        // Starts each case from 2, which none of them expects, so a result left over from the case
        // before cannot pass.
        field().SetText("2");
        field().SetText(c.typed);
        EXPECT_EQ(field().text(), c.shown) << c.typed;
        EXPECT_EQ(picker->QALevel(), c.level) << c.typed;
    }
}

TEST_F(QAPopUpTest, PlayHandsTheIndexWhileTestModeIsStillOnThenSwitchesItOff)
{
    struct Case
    {
        const char* typed;
        std::int32_t index;
    };
    for (const Case c : {Case{"1", 0}, Case{"3", 2}, Case{"1000", 999}})
    {
        // Playing in the round before has switched both modes off, so they are set again for each
        // case.
        TestMode(true);
        picker->parts().m_TwoTargetToggle.SetIsOn(true);
        field().SetText(c.typed);
        picker->parts().m_PlayLvlButton.Click();
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.back().index, c.index) << c.typed;
        EXPECT_TRUE(played.back().qaMode) << "the callback runs before the switches go off";
        EXPECT_FALSE(picker->IsQAMode());
        EXPECT_FALSE(picker->IsTwoTarget());
        EXPECT_EQ(Revealed(), std::vector<bool>(4, false));
    }
}

TEST_F(QAPopUpTest, PlayWithTestModeOffStillCallsBackAndLeavesTheControlsHidden)
{
    field().SetText("5");
    // Goes past the button, which is hidden while test mode is off, and shows that the field's
    // value is used even then: 5 gives index 4.
    picker->PlayLevel();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].index, 4);
    EXPECT_FALSE(played[0].qaMode);
    EXPECT_EQ(Revealed(), std::vector<bool>(4, false));
}

TEST_F(QAPopUpTest, TypingOverTheSelectedLevelReplacesIt)
{
    TestMode(true);
    field().SetText("12");
    field().Focus();
    // Focus selects the whole text, so the first typed character replaces 12, and the next is
    // added after it.
    field().TypeText("3");
    EXPECT_EQ(field().text(), "3");
    field().TypeText("0");
    EXPECT_EQ(field().text(), "30");
    // Clearing the field shows 1 at once, so it never stays empty.
    field().Backspace();
    field().Backspace();
    EXPECT_EQ(field().text(), "1");
}

TEST_F(QAPopUpTest, ASecondShowHearsEachControlOnce)
{
    popUps().Close<UISystem::QAPopUp>();
    Seconds(1.0);
    auto data = std::make_shared<UISystem::QAPopUpData>();
    data->onPlayButton = [this](std::int32_t index) { played.push_back({index, true}); };
    ASSERT_EQ(popUps().Show<UISystem::QAPopUp>(data, {}, true), picker);
    TestMode(true);
    picker->parts().m_PlayLvlButton.Click();
    // Exactly one, because a second show that added its listeners again would play twice for one
    // click.
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(QAPopUpTest, TheCloseButtonClosesThePickerWithoutPlaying)
{
    Seconds(1.0);
    picker->parts().m_CloseButton.Click();
    Seconds(1.0);
    EXPECT_FALSE(picker->gameObject().activeSelf());
    EXPECT_TRUE(played.empty());
}
