#include "ui/TimeGameInfoPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "levels/ClassicGameData.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using UISystem::TimeGameInfoPanel;

class TimeGameInfoPanelTest : public Support::RuntimeFixture
{
protected:
    void SetUp() override
    {
        panel = &MakeObject("Panel").AddComponent<TimeGameInfoPanel>();
        panel->m_TimerTextText = &MakeObject("Timer", &panel->gameObject()).AddComponent<Engine::Text>();
        panel->m_CurrentTargetText =
            &MakeObject("Current", &panel->gameObject()).AddComponent<Engine::Text>();
        panel->m_TargetText = &MakeObject("Target", &panel->gameObject()).AddComponent<Engine::Text>();
        record = std::make_shared<Model::TimeGameData>(Model::GameType::TimeChallenge, 30, 90);
        panel->Setup(record);
    }

    TimeGameInfoPanel* panel = nullptr;
    std::shared_ptr<Model::TimeGameData> record;
};

TEST_F(TimeGameInfoPanelTest, UpdateInfoShowsProgressAndTargetButLeavesTheClock)
{
    record->currentTarget = 12;
    record->currentTime = 42.0f;
    panel->m_TimerTextText->SetText("clock");

    panel->UpdateInfo();

    EXPECT_EQ(panel->m_CurrentTargetText->text(), "12");
    EXPECT_EQ(panel->m_TargetText->text(), "/30");
    EXPECT_EQ(panel->m_TimerTextText->text(), "clock");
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
        SCOPED_TRACE(c.seconds);
        record->currentTime = c.seconds;
        panel->UpdateGameTimer();
        EXPECT_EQ(panel->m_TimerTextText->text(), c.text);
    }
}

TEST_F(TimeGameInfoPanelTest, ARecordOfAnotherModeLogsAnErrorAndKeepsThePreviousOne)
{
    Engine::LogCapture capture;

    panel->Setup(std::make_shared<Model::ClassicGameData>(Model::GameType::Classic, 5, 5));
    record->currentTime = 65.0f;
    panel->UpdateGameTimer();

    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "You are trying to set wrong data type!"));
    EXPECT_EQ(panel->data(), record.get());
    EXPECT_EQ(panel->m_TimerTextText->text(), "01:05");
}

} // namespace
