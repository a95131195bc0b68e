#include "ui/TutorialTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Localization::TutorialTexts;
using Model::BallType;

TEST(TutorialTexts, EachLessonKeyHasItsSentenceNamingTheColourWhereItHelps)
{
    struct Case
    {
        std::string key;
        BallType kind;
        std::string text;
    };
    const std::vector<Case> cases{
        {"tutorial_chain", BallType::Red, "Connect the red balls!"},
        {"tutorial_chain", BallType::Purple, "Connect the purple balls!"},
        {"tutorial_bomb", BallType::Green, "Tap the bomb to arm it!"},
        {"tutorial_bomb_ball", BallType::Yellow, "Now tap the yellow ball to blast it!"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TutorialTexts::Text(c.key, c.kind), c.text) << c.key;
    }
}

TEST(TutorialTexts, AnUnknownKeyIsShownAsItIs)
{
    EXPECT_EQ(TutorialTexts::Text("tutorial_swap", BallType::Blue), "tutorial_swap");
}

} // namespace
