/*
 * Drives a presenter through a window fixture and counts how many frames it really presents.
 * Frame() steps the runtime by 1/120 second and hands it the presenter; the tests change the scene
 * between steps and read presentCount(). The count is a running total within a test, so an
 * expectation builds on the frames before it.
 */
#include "platform/sdl/SdlPresenter.h"

#include "WindowFixture.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

namespace
{

class SdlPresenterTest : public Support::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        drawer = std::make_unique<Platform::SdlRenderer>(window->renderer(), dataPath, dataPath);
        presenter = std::make_unique<Platform::SdlPresenter>(*drawer);
    }
    void ReleaseWindowUsers() override
    {
        // The presenter was built on the drawer and the drawer on the window's renderer, so they
        // go in the reverse order of SetUp.
        presenter.reset();
        drawer.reset();
    }
    void Frame() { runtime.Frame(1.0 / 120.0, presenter.get()); }

    std::unique_ptr<Platform::SdlRenderer> drawer;
    std::unique_ptr<Platform::SdlPresenter> presenter;
};

} // namespace

TEST_F(SdlPresenterTest, PresentsOnlyWhenThePictureChanges)
{
    auto& label = MakeObject("Label").AddComponent<Engine::Text>();
    label.SetText("Level 1");
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(presenter->presentCount(), 1);

    label.SetText("Level 2");
    Frame();
    Frame();
    EXPECT_EQ(presenter->presentCount(), 2);

    label.rectTransform().SetAnchoredPosition({0.0f, 10.0f});
    Frame();
    EXPECT_EQ(presenter->presentCount(), 3);

    presenter->Invalidate();
    Frame();
    Frame();
    EXPECT_EQ(presenter->presentCount(), 4) << "a resized or uncovered window is drawn again";
}

TEST_F(SdlPresenterTest, AWidgetDestroyedAfterItWasPresentedIsNoLongerCompared)
{
    Engine::GameObject& panel = MakeObject("Panel");
    panel.AddComponent<Engine::Image>().SetSprite("panel");
    panel.AddComponent<Engine::Text>().SetText("gone soon");
    Frame();
    panel.Destroy();
    Frame(); // under AddressSanitizer, comparing with the freed strings would fail here
    Frame();
    // One present for the first picture and one for the panel's disappearance; the third frame
    // looks like the second.
    EXPECT_EQ(presenter->presentCount(), 2);
}

TEST_F(SdlPresenterTest, ScreenshotDrawsAndPresentsTheCurrentScene)
{
    MakeObject("Panel").AddComponent<Engine::Image>();
    std::string error;
    EXPECT_TRUE(presenter->Screenshot(runtime, persistentPath / "shot.png", error)) << error;
    EXPECT_TRUE(std::filesystem::file_size(persistentPath / "shot.png") > 0);
    EXPECT_EQ(presenter->presentCount(), 1);
    Frame();
    EXPECT_EQ(presenter->presentCount(), 1) << "the screenshot's picture is the one on screen";
    // The folder "no/such" was not made, so the file cannot be written; the call must return false
    // and fill error.
    EXPECT_FALSE(presenter->Screenshot(runtime, persistentPath / "no" / "such" / "shot.png", error));
    EXPECT_FALSE(error.empty());
}
