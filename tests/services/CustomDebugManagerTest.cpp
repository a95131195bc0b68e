/*
 * Tests the on-screen debug log: what it keeps, what its panel shows and what reaches the engine
 * log. The fixture builds an overlay with a child panel and a text, hands both to the manager and
 * captures the engine log. Two texts are compared throughout: the manager's own, holding the kept
 * lines, and the widget's, holding the newest whole lines that fit its box. The parameterised
 * suite at the end reuses the fixture with a smaller box.
 */
#include "services/CustomDebugManager.h"

#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class CustomDebugManagerTest : public Support::RuntimeFixture
{
protected:
    // Members are initialised in the order they are declared, so the overlay must stay declared
    // before the panel, which is made as its child, and the panel before the text added to it.
    CustomDebugManagerTest()
        : overlay(MakeObject("Overlay")), panel(MakeObject("Panel", &overlay)),
          text(panel.AddComponent<Engine::Text>()),
          debug(overlay.AddComponent<Services::CustomDebugManager>())
    {
        // Room for 19 rows of 50 characters: every test's lines fit unless it makes the box smaller.
        text.rectTransform().SetSizeDelta({350.0f, 234.0f});
        text.SetFontSize(10.0f);
        debug.SetWidgets(&panel, &text);
    }

    /** a box for three rows of ten characters */
    void SmallBox() { text.rectTransform().SetSizeDelta({70.0f, 47.0f}); }

    Engine::GameObject& overlay;
    Engine::GameObject& panel;
    Engine::Text& text;
    Services::CustomDebugManager& debug;
    Engine::LogCapture log;
};

} // namespace

TEST_F(CustomDebugManagerTest, LogAppendsEachLineWithABreakAndCopiesItToTheEngineLog)
{
    debug.Log("a");
    debug.Log("b");
    EXPECT_EQ(debug.text(), "a\nb\n");
    EXPECT_EQ(text.text(), "a\nb\n");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "a"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "b"));
}

TEST_F(CustomDebugManagerTest, AFullTextLetsItsOldestLineGoForEachNewOneAndTheEngineLogKeepsThemAll)
{
    constexpr std::size_t kept = Services::CustomDebugManager::kKeptLines;
    std::string newest;
    for (std::size_t i = 0; i < kept + 30; ++i)
    {
        debug.Log("line " + std::to_string(i));
        if (i >= 30)
        {
            newest += "line " + std::to_string(i) + "\n";
        }
    }
    EXPECT_EQ(debug.text(), newest);
    EXPECT_EQ(log.Count("line 0"), 1);
    // A line with breaks of its own takes the room of the lines it shows.
    debug.Log("one\ntwo");
    EXPECT_EQ(debug.text().rfind("line 32\n", 0), 0u);
    EXPECT_EQ(debug.text().substr(debug.text().size() - 8), "one\ntwo\n");
}

TEST_F(CustomDebugManagerTest, LinesWithBracesAreLoggedAsTheyAre)
{
    // The braces must come through untouched rather than be taken as format placeholders.
    debug.Log("status = {0} {x}");
    EXPECT_TRUE(log.Contains("status = {0} {x}"));
}

TEST_F(CustomDebugManagerTest, ReadingTheInstanceLogsItButAddsNothingToTheOverlay)
{
    debug.Log("kept");
    // Clearing the capture first means the count of 2 comes from the two reads below, one entry
    // for each.
    log.Clear();
    EXPECT_EQ(Services::CustomDebugManager::Instance(), &debug);
    EXPECT_EQ(Services::CustomDebugManager::Instance(), &debug);
    EXPECT_EQ(log.Count("_instance = Overlay (CustomDebugManager)"), 2);
    EXPECT_EQ(debug.text(), "kept\n");
}

TEST_F(CustomDebugManagerTest, HideKeepsTheTextAndShowShowsItAgain)
{
    debug.Log("a");
    debug.Hide();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(debug.shown());
    // A line logged while the panel is hidden is kept, and has to be in the widget once it is
    // shown again.
    debug.Log("b");
    debug.Show();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(text.text(), "a\nb\n");
}

TEST_F(CustomDebugManagerTest, SurvivesSceneLoads)
{
    EXPECT_TRUE(overlay.dontDestroyOnLoad());
}

TEST_F(CustomDebugManagerTest, ALaterOverlayReplacesTheInstanceAndAGoneOneIsNotReachable)
{
    Engine::GameObject& second = MakeObject("Second");
    auto& later = second.AddComponent<Services::CustomDebugManager>();
    EXPECT_EQ(Services::CustomDebugManager::Instance(), &later);
    second.Destroy();
    // The destroyed object is checked after a frame has run. The first overlay still exists, but
    // it does not become the instance again, so the read gives null.
    Frames(1);
    log.Clear();
    EXPECT_EQ(Services::CustomDebugManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("_instance = "));
}

TEST_F(CustomDebugManagerTest, APanelAuthoredHiddenStartsHiddenAndLinesArrivingMeanwhileShowOnShow)
{
    Engine::GameObject& hiddenPanel = MakeObject("HiddenPanel", &overlay);
    // The panel is hidden before SetWidgets receives it, so the manager has to take its shown
    // state from the panel. These widgets replace the ones the fixture set.
    hiddenPanel.SetActive(false);
    auto& hiddenText = hiddenPanel.AddComponent<Engine::Text>();
    hiddenText.rectTransform().SetSizeDelta({350.0f, 234.0f});
    hiddenText.SetFontSize(10.0f);
    debug.SetWidgets(&hiddenPanel, &hiddenText);
    EXPECT_FALSE(debug.shown());

    debug.Log("while hidden");
    EXPECT_EQ(debug.text(), "while hidden\n");
    debug.Show();
    EXPECT_TRUE(hiddenPanel.activeSelf());
    EXPECT_EQ(hiddenText.text(), "while hidden\n");
}

TEST_F(CustomDebugManagerTest, WithoutAPanelNothingIsShownAndTheLinesAreStillKept)
{
    Engine::GameObject& bare = MakeObject("Bare");
    auto& alone = bare.AddComponent<Services::CustomDebugManager>();
    EXPECT_FALSE(alone.shown());
    alone.Log("kept");
    EXPECT_EQ(alone.text(), "kept\n");
}

TEST_F(CustomDebugManagerTest, F12AndToggleShowAndHideThePanel)
{
    // The fixture's panel starts visible, so the first toggle hides it and the key press then
    // shows it.
    debug.Toggle();
    EXPECT_FALSE(debug.shown());
    runtime.input().QueueKey(Engine::Key::F12);
    Frames(1);
    EXPECT_TRUE(debug.shown());
    EXPECT_TRUE(panel.activeSelf());
    runtime.input().QueueKey(Engine::Key::F12);
    Frames(1);
    EXPECT_FALSE(panel.activeSelf());
    // A further frame with no new key queued checks that the earlier press is not acted on twice.
    Frames(1);
    EXPECT_FALSE(panel.activeSelf()) << "one press, one change";
}

struct ScrollCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::vector<std::string> lines;
    // The expected widget text, with a break after each line, including the last.
    const char* shown;
};

class CustomDebugManagerScrollTest : public CustomDebugManagerTest,
                                     public ::testing::WithParamInterface<ScrollCase>
{
};

TEST_P(CustomDebugManagerScrollTest, ThePanelShowsTheNewestWholeLinesThatFitAndTheTextKeepsThemAll)
{
    // The fixture's 350 units for 50 characters make 7 each, so a width of 70 holds ten. The
    // height of 47 has room for three rows but not for a fourth.
    SmallBox();
    std::string all;
    for (const std::string& line : GetParam().lines)
    {
        debug.Log(line);
        all += line + "\n";
    }
    // A line is shown whole or left out: the 20-character line needs two rows, which leaves one
    // for "3". In the last case six two-byte characters and four exclamation marks are 10
    // characters but 16 bytes; counted as bytes they would wrap into a second row and push "1"
    // out.
    EXPECT_EQ(text.text(), GetParam().shown);
    EXPECT_EQ(debug.text(), all) << "the overlay's text is never trimmed";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CustomDebugManagerScrollTest,
    ::testing::Values(ScrollCase{"AllFit", {"1", "2", "3"}, "1\n2\n3\n"},
                      ScrollCase{"OldestScrollOut", {"1", "2", "3", "4", "5"}, "3\n4\n5\n"},
                      // Twenty characters wrap into two rows of ten.
                      ScrollCase{"ALongLineTakesItsRows",
                                 {"1", "2", "3", "abcdefghijklmnopqrst"},
                                 "3\nabcdefghijklmnopqrst\n"},
                      ScrollCase{"EmptyLinesTakeARowEach", {"1", "", "", "2"}, "\n\n2\n"},
                      ScrollCase{"CharactersNotBytes",
                                 {"1", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82!!!!", "2"},
                                 "1\n\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82!!!!\n2\n"}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });
