// The top strip's numbers and their second parts ("7" and "/60", "0" and "/49") must read as one group
// centred where the template put it, whatever the numbers' widths, in every mode and while a count runs.
// The runtime's own measurer counts characters, so a one-digit number is narrower than a two-digit one.

#include "ui/GameScreenScene.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/TimeGameData.h"
#include "ui/ClassicGameInfoPanel.h"
#include "ui/TextPair.h"
#include "ui/TimeGameInfoPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace
{

class TextPairTest : public UiTest::GameScreenScene
{
protected:
    /** where the text's letters start and end across the window, as the renderer places them in its box */
    std::pair<float, float> Drawn(const Engine::Text& text) const
    {
        Engine::Vector2 corners[4];
        text.rectTransform().GetWorldCorners(corners);
        const float width = text.PreferredWidth() * runtime.canvasScale();
        switch (text.alignment())
        {
        case Engine::TextAlignment::BottomLeft:
            return {corners[0].x, corners[0].x + width};
        case Engine::TextAlignment::BottomRight:
            return {corners[2].x - width, corners[2].x};
        default:
            ADD_FAILURE() << text.gameObject().name() << " is not aligned to one side";
            return {};
        }
    }

    /** the pair's letters are centred on their parent's middle, the first just before the second */
    void ExpectCentred(const Engine::Text& first, const Engine::Text& second) const
    {
        Engine::Vector2 parent[4];
        first.rectTransform().parent()->GetWorldCorners(parent);
        const float middle = (parent[0].x + parent[2].x) * 0.5f;
        const auto [firstLeft, firstRight] = Drawn(first);
        const auto [secondLeft, secondRight] = Drawn(second);
        const std::string shown = first.text() + second.text();
        EXPECT_NEAR((firstLeft + secondRight) * 0.5f, middle, 0.5f) << shown;
        EXPECT_NEAR(secondLeft - firstRight, UISystem::TextPair::kGap * runtime.canvasScale(), 0.5f) << shown;
    }
};

TEST_F(TextPairTest, TheLevelAndTheNumberOfLevelsAreCentredOnTheirPillWhateverTheirWidths)
{
    runtime.SetWindowSize(432, 768);
    const std::pair<int, int> cases[] = {{7, 60}, {12, 60}, {100, 100}, {1, 9}};
    for (const auto& [level, count] : cases)
    {
        classic = std::make_shared<Model::ClassicGameData>(Model::GameType::Classic, 40, 10);
        UISystem::GameView& view = ShowWith(classic, level, count);
        ExpectCentred(view.parts().m_CurrentLvlText, view.parts().m_LevelsCountText);
    }
}

TEST_F(TextPairTest, TheCollectedBallsAndTheTargetStayCentredInEachModeAndWhileTheCountRuns)
{
    UISystem::GameView& view = ShowClassic(49, 20);
    view.UpdateLevelInfo();
    auto* panel = dynamic_cast<UISystem::ClassicGameInfoPanel*>(view.currentGameInfoPanel);
    ASSERT_NE(panel, nullptr);
    const Engine::Text& current = panel->parts().m_CurrentTargetText;
    const Engine::Text& target = panel->parts().m_TargetText;
    EXPECT_EQ(current.text() + target.text(), "0/49");
    ExpectCentred(current, target);

    // Counted up from 0 through the one-digit numbers to 12, one frame after another.
    classic->currentTarget = 12;
    view.UpdateLevelInfo();
    for (int frame = 0; frame < 70; ++frame)
    {
        Frames(1);
        ExpectCentred(current, target);
    }
    EXPECT_EQ(current.text(), "12");

    UISystem::GameView& timed =
        ShowWith(std::make_shared<Model::TimeGameData>(Model::GameType::TimeChallenge, 85, 38));
    timed.UpdateLevelInfo();
    auto* clock = dynamic_cast<UISystem::TimeGameInfoPanel*>(timed.currentGameInfoPanel);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->parts().m_CurrentTargetText.text() + clock->parts().m_TargetText.text(), "0/85");
    ExpectCentred(clock->parts().m_CurrentTargetText, clock->parts().m_TargetText);
}

} // namespace
