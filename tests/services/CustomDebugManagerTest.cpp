#include "services/CustomDebugManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

class CustomDebugManagerTest : public Support::RuntimeFixture
{
protected:
    CustomDebugManagerTest()
        : overlay(MakeObject("Overlay")), panel(MakeObject("Panel", &overlay)),
          text(panel.AddComponent<Engine::Text>()),
          debug(overlay.AddComponent<Services::CustomDebugManager>())
    {
        debug.SetWidgets(&panel, &text);
    }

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

TEST_F(CustomDebugManagerTest, LinesWithBracesAreLoggedAsTheyAre)
{
    debug.Log("status = {0} {x}");
    EXPECT_TRUE(log.Contains("status = {0} {x}"));
}

TEST_F(CustomDebugManagerTest, ReadingTheInstanceLogsItButAddsNothingToTheOverlay)
{
    debug.Log("kept");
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
    Frames(1);
    log.Clear();
    EXPECT_EQ(Services::CustomDebugManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("_instance = "));
}
