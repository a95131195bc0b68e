/*
 * Checks the sentence GoalTexts::Text builds from a level record, using text tables the tests
 * supply themselves. A test installs a table with MakeManager, then passes a classic, time or
 * colour record and compares the whole string. Text receives nothing but the record, so the table
 * has to reach it through the LocalizationManager component, which must exist before the first
 * call.
 */
#include "ui/GoalTexts.h"

#include "levels/ClassicGameData.h"
#include "levels/ColorGameData.h"
#include "levels/TimeGameData.h"
#include "services/LocalizationManager.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Localization::GoalTexts;
using Model::BallType;
using Model::GameType;

class GoalTextsTest : public Support::RuntimeFixture
{
protected:
    // The table goes in under the name "English" whatever language its texts are in, and the list
    // of further languages stays empty, so a test sees just the entries it passed.
    void MakeManager(std::vector<Localization::Localization> texts)
    {
        MakeObject("Localization")
            .AddComponent<Localization::LocalizationManager>(
                Localization::LocalizationConfig{"English", std::move(texts)},
                std::vector<Localization::LocalizationConfig>{});
    }

    // In the three sentences {0} takes the goal and {1} the moves or seconds. A colour missing
    // from this table needs its own goal_color_ entry before a case can use it.
    static std::vector<Localization::Localization> English()
    {
        return {{.key = "goal_moves", .value = "Collect {0} balls in {1} moves"},
                {.key = "goal_time", .value = "Collect {0} balls in {1} seconds"},
                {.key = "goal_colors", .value = "Collect {0} in {1} moves"},
                {.key = "goal_color_red", .value = "{0} red"},
                {.key = "goal_color_blue", .value = "{0} blue"},
                {.key = "goal_color_purple", .value = "{0} purple"},
                {.key = "goal_list_and", .value = "{0} and {1}"},
                {.key = "goal_list_comma", .value = "{0}, {1}"}};
    }

    static Model::ColorGameData Colours(Model::BallCounts targets, std::int32_t moves)
    {
        return {GameType::ColorChallenge, std::make_shared<const Model::BallCounts>(std::move(targets)),
                moves};
    }
};

} // namespace

TEST_F(GoalTextsTest, EachModeSaysItsGoalWithTheLevelsNumbers)
{
    MakeManager(English());
    EXPECT_EQ(GoalTexts::Text(Model::ClassicGameData(GameType::Classic, 85, 20)),
              "Collect 85 balls in 20 moves");
    EXPECT_EQ(GoalTexts::Text(Model::TimeGameData(GameType::TimeChallenge, 30, 45)),
              "Collect 30 balls in 45 seconds");
    struct Case
    {
        Model::BallCounts targets;
        std::string text;
    };
    // One, two and three colours take different joins: none, goal_list_and, then goal_list_comma
    // for the first pair with goal_list_and before the last.
    const std::vector<Case> cases{
        {{{BallType::Red, 10}}, "Collect 10 red in 25 moves"},
        {{{BallType::Red, 10}, {BallType::Blue, 8}}, "Collect 10 red and 8 blue in 25 moves"},
        {{{BallType::Red, 8}, {BallType::Blue, 8}, {BallType::Purple, 6}},
         "Collect 8 red, 8 blue and 6 purple in 25 moves"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GoalTexts::Text(Colours(c.targets, 25)), c.text);
    }
}

TEST_F(GoalTextsTest, AGoalToldDuringALevelSaysWhatIsLeftOfIt)
{
    MakeManager(English());
    Model::ClassicGameData classic(GameType::Classic, 30, 8);
    // The classic record counts up: 4 of 30 collected leaves the 26 expected below.
    classic.currentTarget = 4;
    EXPECT_EQ(GoalTexts::Text(classic), "Collect 26 balls in 8 moves");
    Model::ColorGameData colours = Colours({{BallType::Red, 10}, {BallType::Blue, 8}}, 20);
    // A colour already done is no part of what is left.
    colours.currentTarget = {{BallType::Red, 0}, {BallType::Blue, 5}};
    // The colour record counts down instead: Blue's 5 is what remains of 8 and is printed as it
    // stands, while Red at 0 drops out together with the joining "and".
    EXPECT_EQ(GoalTexts::Text(colours), "Collect 5 blue in 20 moves");
}

TEST_F(GoalTextsTest, ALanguagePutsTheNumbersWhereItsGrammarWantsThem)
{
    // Two colours need no goal_list_comma, so this table can omit it.
    MakeManager({{.key = "goal_moves", .value = "Собери шарики: {0}. Ходов: {1}"},
                 {.key = "goal_colors", .value = "Собери шарики: {0}. Ходов: {1}"},
                 {.key = "goal_color_red", .value = "красные — {0}"},
                 {.key = "goal_color_blue", .value = "синие — {0}"},
                 {.key = "goal_list_and", .value = "{0} и {1}"}});
    EXPECT_EQ(GoalTexts::Text(Model::ClassicGameData(GameType::Classic, 85, 20)),
              "Собери шарики: 85. Ходов: 20");
    EXPECT_EQ(GoalTexts::Text(Colours({{BallType::Red, 10}, {BallType::Blue, 8}}, 25)),
              "Собери шарики: красные — 10 и синие — 8. Ходов: 25");
}

TEST_F(GoalTextsTest, AMissingTextShowsItsKeySoItIsSeen)
{
    // With an empty table the key itself comes back, and having no placeholders it shows neither
    // 85 nor 20.
    MakeManager({});
    EXPECT_EQ(GoalTexts::Text(Model::ClassicGameData(GameType::Classic, 85, 20)), "goal_moves");
}
