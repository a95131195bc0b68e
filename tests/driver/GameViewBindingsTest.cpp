/*
 * Clicks the controls of a classic game screen by name through script lines and checks the effect
 * on the scene's counters and the saved settings. The fixture shows the screen and registers the
 * click bindings on it. Run executes lines one by one and returns just the errors they caused, so
 * an empty result means that no click was refused.
 */
#include "driver/GameViewBindings.h"

#include "driver/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "platform/headless/HeadlessLoop.h"
#include "ui/GameScreenScene.h"
#include "ui/SettingsSubView.h"
#include "ui/ShareNotice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{

class GameViewBindingsTest : public UiTest::GameScreenScene
{
protected:
    void SetUp() override
    {
        // The base scene is set up before a screen is shown in it, and the screen has to exist
        // before the bindings can refer to it.
        GameScreenScene::SetUp();
        view = &ShowClassic(10, 5);
        Driver::RegisterGameViewBindings(driver, *view);
    }

    /** runs the lines and gives back what went to the error stream */
    std::string Run(const std::string& script)
    {
        errors.str("");
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);)
        {
            driver.Execute(line);
        }
        return errors.str();
    }

    Platform::HeadlessLoop loop{runtime, nullptr};
    std::ostringstream out;
    std::ostringstream errors;
    Driver::ScriptDriver driver{runtime, loop, out, errors};
    UISystem::GameView* view = nullptr;
};

TEST_F(GameViewBindingsTest, TheScreensButtonsAreClickedByName)
{
    bombs += 1;

    EXPECT_EQ(Run("click bomb\nclick replay\nclick rewards"), "");

    EXPECT_EQ(bombCallbacks, 1);
    EXPECT_TRUE(view->isBombActivated);
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(rewardOpenings, 1);
}

TEST_F(GameViewBindingsTest, TheStripsControlsWorkOnceTheStripIsOpen)
{
    // While the strip is closed, its music button refuses the click and the record stays as it
    // was. This has to come before "click settings", which opens the strip.
    EXPECT_NE(Run("click music"), "");
    EXPECT_TRUE(Record().IsMusicOn());

    EXPECT_EQ(Run("click settings\nclick music\nclick sounds\nclick notifications\nclick share"), "");

    EXPECT_FALSE(Record().IsMusicOn());
    EXPECT_FALSE(Record().IsSoundsOn());
    EXPECT_FALSE(Record().IsNotificationsOn());
    EXPECT_EQ(systemServices().shareCount, 1);
    EXPECT_TRUE(view->parts().m_SettingsView.parts().m_ShareNotice.isShown());
}

TEST_F(GameViewBindingsTest, AControlNotOnScreenOrUnknownIsOneErrorLine)
{
    view->parts().m_BombButton.gameObject().SetActive(false);

    // Two separate calls, because Run clears the error stream each time and each message is
    // checked by itself.
    const std::string hidden = Run("click bomb");
    const std::string unknown = Run("click launch");

    EXPECT_NE(hidden.find("control not shown: bomb"), std::string::npos) << hidden;
    EXPECT_NE(unknown.find("unknown control launch"), std::string::npos) << unknown;
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), '\n'), 1);
    EXPECT_EQ(bombCallbacks, 0);
}

TEST_F(GameViewBindingsTest, AScreenNotMadeYetFailsTheClickUntilItExists)
{
    UISystem::GameView* current = nullptr;
    // This registration takes over from the one made in SetUp. It passes a function instead of a
    // screen, and that function is asked at each click: null gives "control not shown", and once
    // current is set the same binding works without being registered again.
    Driver::RegisterGameViewBindings(driver, [&current] { return current; });

    EXPECT_NE(Run("click replay").find("control not shown: replay"), std::string::npos);

    current = view;
    EXPECT_EQ(Run("click replay"), "");
    EXPECT_EQ(replays, 1);
}

} // namespace
