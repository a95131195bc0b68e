#pragma once
// The presenter scene with the game's popup templates, for the popups' tests.
//
//   class LoadingPopUpTest : public UiTest::PopUpScene {};
//   TEST_F(LoadingPopUpTest, ...) { auto* popUp = popUps().Show<UISystem::LoadingPopUp>(); }

#include "UiTestScene.h"

#include "ui/PopUpTemplates.h"

namespace UiTest
{

class PopUpScene : public UiScene
{
protected:
    void SetUp() override { Build({}, UISystem::PopUpTemplates::All()); }
};

} // namespace UiTest
