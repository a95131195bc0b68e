/*
 * Checks how the Escape key is shared between an open settings strip and a pop-up, and what
 * UIManager does when its holders are not set. The Escape tests build a scene whose view carries a
 * strip, unfold it, then press the key and let frames run before looking at the result. The holder
 * test goes without that scene and sets up a manager by hand.
 */
#include "ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "ui/SettingsSubView.h"
#include "ui/ShareNotice.h"
#include "ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace
{

using UiTest::OtherPopUp;
using UiTest::PlainView;

// A view that carries a settings strip, as the game screen does.
Engine::Prefab ViewWithSettings()
{
    // The wrapped template already puts the PlainView presenter on the root. It is captured by
    // copy below because the lambda outlives this function.
    Engine::Prefab plain = UiTest::Template<PlainView>(UISystem::AnimationType::None, 0.0f);
    return {
        plain.name(),
        [plain](Engine::Runtime& runtime, Engine::GameObject* holder) -> Engine::GameObject&
        {
            Engine::GameObject& root = plain.Instantiate(runtime, holder);
            Engine::GameObject& strip = Engine::GameObject::Create(runtime, "Strip", &root);
            strip.SetActive(false);
            const auto button = [&runtime, &root](const char* name) -> Engine::Button&
            { return Engine::GameObject::Create(runtime, name, &root).AddComponent<Engine::Button>(); };
            auto& notice =
                Engine::GameObject::Create(runtime, "Notice", &root).AddComponent<UISystem::ShareNotice>();
            Engine::Button& settings = button("Settings");
            // Added last, since Parts is filled with references to objects that must exist by
            // then. One button serves as both the second and the third part.
            root.AddComponent<UISystem::SettingsSubView>(UISystem::SettingsSubView::Parts{
                root.rectTransform(), settings, settings, strip, button("Music"), button("Sounds"),
                button("Notifications"), button("Symbols"), button("Share"), notice});
            return root;
        }};
}

class UIManagerTest : public UiTest::UiScene
{
protected:
    UISystem::SettingsSubView& OpenStrip()
    {
        Build({ViewWithSettings()}, {UiTest::Template<OtherPopUp>(UISystem::AnimationType::None, 0.0f)});
        auto* view = viewStack().Show<PlainView>();
        auto* settings = view->gameObject().GetComponentInChildren<UISystem::SettingsSubView>();
        settings->ToggleStrip();
        // Gives the toggle time to take effect before a test reads the strip's state or presses a
        // key.
        Frames(60);
        return *settings;
    }

    void Escape()
    {
        // The key is only queued here; the frames that follow deliver it and let the fold or close
        // finish.
        runtime.input().QueueKey(Engine::Key::Escape);
        Frames(60);
    }
};

TEST_F(UIManagerTest, EscapeFoldsAnOpenSettingsStripWhenNoPopUpIsShown)
{
    UISystem::SettingsSubView& settings = OpenStrip();
    ASSERT_TRUE(settings.isStripOpen());
    Escape();
    EXPECT_FALSE(settings.isStripOpen());
    EXPECT_FALSE(settings.parts().m_SettingsStrip.activeSelf()) << "the folded strip is put away";
}

TEST_F(UIManagerTest, EscapeClosesAPopUpAboveTheStripFirst)
{
    UISystem::SettingsSubView& settings = OpenStrip();
    popUps().Show<OtherPopUp>();
    Frames(60);
    Escape();
    EXPECT_FALSE(popUps().IsOpened<OtherPopUp>());
    EXPECT_TRUE(settings.isStripOpen()) << "one press closes one thing, the top one";
    Escape();
    EXPECT_FALSE(settings.isStripOpen());
}

TEST_F(UIManagerTest, AHolderNotSetIsAnErrorLineAndItsPresentersAreMadeUnderTheManager)
{
    // Capture has to begin before Setup, which is where both lines are expected.
    Engine::LogCapture capture;
    Engine::GameObject& root = MakeObject("UI");
    auto& manager = root.AddComponent<Managers::UIManager>();
    manager.views = {UiTest::Template<PlainView>(UISystem::AnimationType::None, 0.0f)};
    manager.popUps = {UiTest::Template<OtherPopUp>(UISystem::AnimationType::None, 0.0f)};

    manager.Setup();

    EXPECT_EQ(
        capture.Count("UIManager: no views holder was set; its presenters are made under the UIManager's "
                      "own object"),
        1);
    EXPECT_EQ(
        capture.Count("UIManager: no popups holder was set; its presenters are made under the UIManager's "
                      "own object"),
        1);
    // Showing one presenter through each controller proves that both still work without holders,
    // and gives instances whose parent can be compared with the root.
    auto* view = manager.viewController().Show<PlainView>();
    auto* popUp = manager.popUpsController().Show<OtherPopUp>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(view->gameObject().parent(), &root);
    EXPECT_EQ(popUp->gameObject().parent(), &root);
}

} // namespace
