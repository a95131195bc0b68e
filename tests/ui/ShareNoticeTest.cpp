/*
 * Checks the life of the share notice on a hand-built object: Show() makes it visible and fades it
 * in, and it later hides itself with no further call. Time moves only through Seconds() and
 * Frames(), so the waits in each test add up.
 */
#include "ui/ShareNotice.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

using UISystem::ShareNotice;

class ShareNoticeTest : public Support::RuntimeFixture
{
protected:
    void SetUp() override
    {
        Engine::GameObject& object = MakeObject("Notice");
        notice = &object.AddComponent<ShareNotice>();
        notice->background = &object.AddComponent<Engine::Image>();
        notice->background->SetAlpha(0.0f);
        notice->label = &MakeObject("Label", &object).AddComponent<Engine::Text>();
        notice->label->SetAlpha(0.0f);
        // Starts inactive and fully transparent, so Show() has to both activate the object and
        // raise the alphas.
        object.SetActive(false);
    }

    // Points at a component of the object made in SetUp(); the fixture does not own it.
    ShareNotice* notice = nullptr;
};

TEST_F(ShareNoticeTest, FadesInStaysAndHidesItself)
{
    notice->Show();
    Seconds(ShareNotice::kFadeTime + 0.05);
    EXPECT_TRUE(notice->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(notice->label->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(notice->background->alpha(), notice->backgroundAlpha);

    Seconds(ShareNotice::kShownTime - ShareNotice::kFadeTime);
    EXPECT_TRUE(notice->isShown());

    // By now kShownTime + 0.05 s have passed since Show(); two more fade times leave room for the
    // fade-out to finish.
    Seconds(ShareNotice::kFadeTime * 2 + 0.05);
    EXPECT_FALSE(notice->isShown());
    EXPECT_FALSE(notice->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(notice->label->alpha(), 0.0f);
}

TEST_F(ShareNoticeTest, ASecondShareRestartsTheTime)
{
    notice->Show();
    Seconds(1.0);

    notice->Show();
    Seconds(1.0);

    // Two seconds after the first Show() but one after the second. The last check finds the notice
    // gone two seconds after a Show(), so without a restart it would be hidden here already.
    EXPECT_TRUE(notice->isShown());
    EXPECT_FLOAT_EQ(notice->label->alpha(), 1.0f);
    Seconds(1.0);
    EXPECT_FALSE(notice->isShown());
}

TEST_F(ShareNoticeTest, NeverTakesATouch)
{
    notice->Show();
    Frames(1);

    // The ray goes through the notice's own position while it is active, and must still hit
    // nothing.
    EXPECT_EQ(runtime.eventSystem().Raycast(runtime.scene(), notice->rectTransform().WorldPosition()),
              nullptr);
}

} // namespace
