/*
 * Checks the info panel of the timed mode against a record that the panel and the test share. A
 * test changes the record and then calls one update method: UpdateInfo() for the progress and
 * target, UpdateGameTimer() for the clock and its warning.
 */
#include "ui/TimeGameInfoPanel.h"

#include "InfoPanelScene.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class TimeGameInfoPanelTest : public UiTest::InfoPanelScene<UiTest::TimePanelKind>
{
protected:
    void SetUp() override
    {
        // The base SetUp() must run first, as the panel used below comes from it.
        InfoPanelScene::SetUp();
        record = UiTest::TimePanelKind::GoodRecord();
        panel->Setup(record);
    }

    // The same record the panel was set up with, so a change made here is what its next update
    // reads.
    std::shared_ptr<Model::TimeGameData> record;
};

TEST_F(TimeGameInfoPanelTest, UpdateInfoShowsProgressAndTargetButLeavesTheClock)
{
    record->currentTarget = 12;
    record->currentTime = 42.0f;
    // A marker text no clock would show: if UpdateInfo() wrote the timer, it would be lost.
    panel->parts().m_TimerTextText.SetText("clock");

    panel->UpdateInfo();

    EXPECT_EQ(panel->parts().m_CurrentTargetText.text(), "12");
    EXPECT_EQ(panel->parts().m_TargetText.text(), "/30");
    EXPECT_EQ(panel->parts().m_TimerTextText.text(), "clock");
}

TEST_F(TimeGameInfoPanelTest, TheClockReadsTheRecordsSecondsLeftRoundedUp)
{
    struct Case
    {
        float seconds;
        const char* text;
    };
    // The last second still reads 01; 00 only when the time is up.
    for (const Case c : {Case{90.0f, "01:30"}, Case{60.5f, "01:01"}, Case{59.4f, "01:00"}, Case{5.0f, "05"},
                         Case{0.6f, "01"}, Case{0.0f, "00"}, Case{-0.004f, "00"}})
    {
        // Seconds are rounded up before they are split: 60.5 becomes 61 and reads 01:01, 59.4
        // becomes 60 and reads 01:00. Below a minute only the seconds are shown, and a time just
        // under zero reads 00.
        SCOPED_TRACE(c.seconds);
        record->currentTime = c.seconds;
        panel->UpdateGameTimer();
        EXPECT_EQ(panel->parts().m_TimerTextText.text(), c.text);
    }
}

TEST_F(TimeGameInfoPanelTest, AfterARecordOfAnotherModeTheClockStillReadsTheKeptOne)
{
    // The panel must ignore this record and keep the earlier one, whose 65 s read 01:05.
    panel->Setup(UiTest::TimePanelKind::WrongRecord());
    record->currentTime = 65.0f;
    panel->UpdateGameTimer();

    EXPECT_EQ(panel->parts().m_TimerTextText.text(), "01:05");
}

} // namespace

namespace
{

TEST_F(TimeGameInfoPanelTest, InItsLastTenSecondsTheClockTurnsRedAndPulsesUntilTheTimeIsUp)
{
    // Taken before any warning, as the plain colour to return to.
    const Engine::Color white = panel->parts().m_TimerTextText.color();
    struct Step
    {
        float left;
        bool warning;
    };
    // The limit of 10 s is included and 0 is not. The order matters too, since the last step must
    // undo the red and the scale left by the one before.
    for (const Step step : {Step{10.5f, false}, Step{10.0f, true}, Step{3.2f, true}, Step{0.0f, false}})
    {
        record->currentTime = step.left;
        panel->UpdateGameTimer();
        // Gives the pulse time to move the scale away from 1.
        Seconds(0.25);
        SCOPED_TRACE(step.left);
        EXPECT_EQ(panel->IsWarning(), step.warning);
        EXPECT_EQ(panel->parts().m_TimerTextText.color(),
                  step.warning ? UISystem::TimeGameInfoPanel::kWarningColor : white);
        const float scale = panel->parts().m_TimerTextText.rectTransform().localScale().x;
        if (step.warning)
        {
            EXPECT_GT(scale, 1.0f);
        }
        else
        {
            EXPECT_FLOAT_EQ(scale, 1.0f);
        }
    }
    // A new level's clock starts plain.
    record->currentTime = 5.0f;
    // Puts the panel into the warning first, so that Setup() has something to clear.
    panel->UpdateGameTimer();
    panel->Setup(UiTest::TimePanelKind::GoodRecord());
    EXPECT_FALSE(panel->IsWarning());
    EXPECT_EQ(panel->parts().m_TimerTextText.color(), white);
}

} // namespace
