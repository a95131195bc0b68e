/*
 * Checks how a tutorial step's key and ball colour become the text shown. The lookup goes from the
 * most specific entry to the least: the key with the colour's name added, then the plain key, and
 * at last the key itself as text.
 */
#include "ui/TutorialTexts.h"

#include "services/LocalizationManager.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Localization::TutorialTexts;
using Model::BallType;

class TutorialTextsTest : public Support::RuntimeFixture
{
protected:
    // Called by the test rather than from SetUp(), so that another test can run with no languages
    // at all.
    void MakeManager()
    {
        const Localization::LocalizationConfig english{
            "English",
            {
                {.key = "tutorial_chain", .value = "Connect the balls!"},
                {.key = "tutorial_chain_red", .value = "Connect the red balls!"},
                {.key = "tutorial_bomb", .value = "Tap the bomb!"},
                {.key = "tutorial_empty", .value = ""},
            }};
        // Text() is handed no manager, so creating this component is enough for it to find the
        // entries.
        MakeObject("Localization")
            .AddComponent<Localization::LocalizationManager>(english,
                                                             std::vector<Localization::LocalizationConfig>{});
    }
};

} // namespace

TEST_F(TutorialTextsTest, AStepTakesItsColoursTextThenItsKeysTextThenTheKeyItself)
{
    MakeManager();
    struct Case
    {
        std::string key;
        BallType kind;
        std::string text;
    };
    // Red finds tutorial_chain_red. Purple has no entry of its own and falls back to
    // tutorial_chain. tutorial_swap has neither, so its key comes back.
    const std::vector<Case> cases{
        {"tutorial_chain", BallType::Red, "Connect the red balls!"},
        {"tutorial_chain", BallType::Purple, "Connect the balls!"},
        {"tutorial_bomb", BallType::Green, "Tap the bomb!"},
        {"tutorial_empty", BallType::Green, "tutorial_empty"},
        {"tutorial_swap", BallType::Blue, "tutorial_swap"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TutorialTexts::Text(c.key, c.kind), c.text) << c.key;
    }
}

TEST_F(TutorialTextsTest, WithoutLanguagesTheKeyIsShown)
{
    // MakeManager() was not called, so even a key listed there comes back unchanged.
    EXPECT_EQ(TutorialTexts::Text("tutorial_chain", BallType::Red), "tutorial_chain");
}

TEST_F(TutorialTextsTest, ColoursAreNamedInLowerCase)
{
    // The lower case matters because keys end in it, as in tutorial_chain_red.
    EXPECT_EQ(TutorialTexts::ColorName(BallType::Purple), "purple");
    EXPECT_EQ(TutorialTexts::ColorName(BallType::Special), "special");
}
