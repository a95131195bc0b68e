/*
 * Checks that an info panel writes the figures of its record into its texts, and that the moves
 * count pulses only while few moves remain. The pulse is observed in two ways: by the number of
 * tweens on the count's object right after an update, and by the object's scale while frames run.
 * Each test sets a record first and then asks for the update.
 */
#include "ui/ClassicGameInfoPanel.h"

#include "InfoPanelScene.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{

class ClassicGameInfoPanelTest : public UiTest::InfoPanelScene<UiTest::ClassicPanelKind>
{
protected:
    std::shared_ptr<Model::ClassicGameData> Record(int target, int moves, int current = 0)
    {
        auto record = std::make_shared<Model::ClassicGameData>(Model::GameType::Classic, target, moves);
        record->currentTarget = current;
        return record;
    }

    Engine::GameObject& Moves() const { return panel->parts().m_MovesText.gameObject(); }
    /** the largest scale the moves count reaches over the next second and a half */
    float LargestScaleOverAPulse()
    {
        float largest = 0.0f;
        for (int frame = 0; frame < 180; ++frame)
        {
            Frames(1);
            largest = std::max(largest, Moves().rectTransform().localScale().x);
        }
        return largest;
    }
};

TEST_F(ClassicGameInfoPanelTest, ShowsMovesProgressAndTarget)
{
    panel->Setup(Record(40, 18, 23));

    panel->UpdateInfo();

    EXPECT_EQ(panel->parts().m_MovesText.text(), "18");
    EXPECT_EQ(panel->parts().m_CurrentTargetText.text(), "23");
    EXPECT_EQ(panel->parts().m_TargetText.text(), "/40");
}

TEST_F(ClassicGameInfoPanelTest, TheMovesCountPulsesOnlyFromThreeDownToOne)
{
    struct Case
    {
        int moves;
        bool pulses;
    };
    // The values 4 and 0 lie just outside the range on either side. All cases share one panel, so
    // 0 comes after a pulsing 1 and also shows that the pulse is stopped.
    for (const Case c : {Case{4, false}, Case{3, true}, Case{2, true}, Case{1, true}, Case{0, false}})
    {
        SCOPED_TRACE(c.moves);
        panel->Setup(Record(40, c.moves));
        panel->UpdateInfo();
        EXPECT_EQ(runtime.tweens().CountFor(Moves()) > 0, c.pulses);
        if (c.pulses)
        {
            EXPECT_GT(LargestScaleOverAPulse(), 1.05f);
        }
        else
        {
            EXPECT_FLOAT_EQ(LargestScaleOverAPulse(), 1.0f);
        }
    }
}

TEST_F(ClassicGameInfoPanelTest, LeavingThePulseRangeStillsTheCountAtItsNormalSize)
{
    panel->Setup(Record(40, 2));
    panel->UpdateInfo();
    Seconds(0.4); // halfway into a punch
    // Guards the last check: if the scale were already 1 here, finding it at 1 later would prove
    // nothing.
    ASSERT_NE(Moves().rectTransform().localScale().x, 1.0f);

    panel->Setup(Record(40, 0));
    panel->UpdateInfo();

    EXPECT_EQ(runtime.tweens().CountFor(Moves()), 0);
    EXPECT_FLOAT_EQ(Moves().rectTransform().localScale().x, 1.0f);
}

TEST_F(ClassicGameInfoPanelTest, EachUpdateInTheRangeRestartsOnePulse)
{
    panel->Setup(Record(40, 3));
    panel->UpdateInfo();
    Seconds(0.3);

    // Two updates in a row, well into the first pulse: tweens that piled up would make the count
    // larger than one, and a restart that kept the old size would leave the scale off 1.
    panel->UpdateInfo();
    panel->UpdateInfo();

    EXPECT_EQ(runtime.tweens().CountFor(Moves()), 1);
    EXPECT_FLOAT_EQ(Moves().rectTransform().localScale().x, 1.0f);
}

TEST_F(ClassicGameInfoPanelTest, AMovesThresholdSetOnThePanelMovesTheRange)
{
    // With the usual range even four moves don't pulse, so a tween at five can only come from this
    // setting.
    panel->movesAnimateFrom = 5;
    panel->Setup(Record(40, 5));

    panel->UpdateInfo();

    EXPECT_EQ(runtime.tweens().CountFor(Moves()), 1);
}

} // namespace
