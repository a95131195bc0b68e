/*
 * Checks a notice that fades in, stays readable, fades out and deactivates itself, without taking
 * touches. The waits are mostly built from the notice's own constants, so they follow when those
 * change.
 */
#include "ui/NoVideoNotice.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

using UISystem::NoVideoNotice;

class NoVideoNoticeTest : public Support::RuntimeFixture
{
protected:
    NoVideoNotice& notice = NoVideoNotice::Build(MakeObject("UI"));
    // Initialised from notice, so it must stay declared after it.
    Engine::Image& background = *notice.gameObject().GetComponent<Engine::Image>();
};

TEST_F(NoVideoNoticeTest, FadesInStaysAFewSecondsAndHidesItselfWithoutEverTakingATouch)
{
    EXPECT_FALSE(notice.gameObject().activeSelf()) << "built hidden";
    notice.Show();
    Seconds(NoVideoNotice::kFadeTime + 0.05);
    EXPECT_TRUE(notice.gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(notice.label().alpha(), 1.0f);
    EXPECT_FLOAT_EQ(background.alpha(), NoVideoNotice::kBackgroundAlpha);
    EXPECT_FALSE(background.raycastTarget());
    EXPECT_FALSE(notice.label().raycastTarget());

    // Ends 0.05 s before kFadeTime plus kShownTime, so the label must still be fully opaque.
    Seconds(NoVideoNotice::kShownTime - 0.1);
    EXPECT_TRUE(notice.isShown()) << "long enough to be read";
    EXPECT_FLOAT_EQ(notice.label().alpha(), 1.0f);

    Seconds(NoVideoNotice::kFadeTime * 2 + 0.1);
    EXPECT_FALSE(notice.isShown());
    EXPECT_FALSE(notice.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(notice.label().alpha(), 0.0f);
    EXPECT_EQ(runtime.tweens().CountFor(notice.gameObject()), 0);
}

TEST_F(NoVideoNoticeTest, ASecondShowRestartsTheTime)
{
    notice.Show();
    Seconds(2.0);
    notice.Show();
    // This is kShownTime plus 1.8 s after the first show but 0.2 s short of kShownTime after the
    // second, which must be the one that counts.
    Seconds(NoVideoNotice::kShownTime - 0.2);
    EXPECT_TRUE(notice.isShown());
    EXPECT_FLOAT_EQ(notice.label().alpha(), 1.0f);
    Seconds(1.0);
    EXPECT_FALSE(notice.isShown());
}

} // namespace
