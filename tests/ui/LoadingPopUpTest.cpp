/*
 * Checks that the loading popup's indicator turns at a steady rate while shown, stops when closed
 * and starts again from zero.
 */
#include "PopUpScene.h"

#include "ui/LoadingPopUp.h"

#include <gtest/gtest.h>

namespace
{

using UISystem::LoadingPopUp;

class LoadingPopUpTest : public UiTest::PopUpScene
{
};

TEST_F(LoadingPopUpTest, TurnsClockwiseOnceEveryThreeSecondsWhileShownAndRestartsFromZero)
{
    auto* popUp = popUps().Show<LoadingPopUp>(std::make_shared<UISystem::CustomPresenterData>());
    ASSERT_NE(popUp, nullptr);
    Seconds(1.5);
    // A turn of 360 degrees in 3 s makes 1.5 s half a turn, and 4.5 s give -540 because the angle
    // is not wrapped.
    EXPECT_NEAR(popUp->indicator().localRotation(), -180.0f, 1.0f);
    Seconds(3.0);
    EXPECT_NEAR(popUp->indicator().localRotation(), -540.0f, 1.0f) << "the turn goes on past a full circle";

    popUps().Close<LoadingPopUp>();
    EXPECT_FALSE(popUp->gameObject().activeSelf());
    EXPECT_EQ(runtime.tweens().CountFor(popUp->indicator().gameObject()), 0);

    popUps().Show<LoadingPopUp>();
    EXPECT_FLOAT_EQ(popUp->indicator().localRotation(), 0.0f);
    Seconds(0.75);
    EXPECT_NEAR(popUp->indicator().localRotation(), -90.0f, 1.0f);
}

} // namespace
