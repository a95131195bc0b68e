/*
 * Goes through the scene's popup templates, shows each by name and checks that it takes the
 * touches meant for the board below and that its panel is drawn brighter than the dimmed screen
 * around it. The first test uses event system raycasts, the second reads pixels from rendered
 * shots. Each round closes its popup and waits before the next one.
 */
#include "PopUpScene.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "support/SceneCamera.h"
#include "ui/DailyBonusPopUp.h"
#include "ui/DailyBonusPopUpData.h"
#include "ui/GameCompletePopUp.h"
#include "ui/LevelCompletePopUp.h"
#include "ui/LevelLosePopUp.h"
#include "ui/LoadingPopUp.h"
#include "ui/PopUpTemplates.h"

#include <gtest/gtest.h>

namespace
{

class PopUpTemplatesTest : public UiTest::PopUpScene
{
protected:
    // The object that takes a touch at this canvas point.
    Engine::GameObject* HitAt(Engine::Vector2 canvasPoint)
    {
        // Raycast is given the transformed point, so callers can pass the same numbers as a
        // centred object's anchored position.
        return runtime.eventSystem().Raycast(runtime.scene(),
                                             runtime.canvas().rectTransform().TransformPoint(canvasPoint));
    }

    // The walk up the parents starts at the object itself, so the root counts as under itself; a
    // null object gives false.
    static bool IsUnder(const Engine::GameObject* object, const Engine::GameObject& root)
    {
        for (; object != nullptr; object = object->parent())
        {
            if (object == &root)
            {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PopUpTemplatesTest, EachTemplateBuildsItsPopUpWhichCoversAndBlocksTheBoardBelow)
{
    // A board cell below the popups, as a raycast target.
    Engine::GameObject& cell = MakeObject("Cell", &ui->viewsHolder->gameObject());
    cell.rectTransform().SetCentered({140.0f, 140.0f});
    cell.rectTransform().SetAnchoredPosition({-300.0f, -600.0f});
    cell.AddComponent<Engine::Image>();
    const Engine::Vector2 cellPoint{-300.0f, -600.0f};
    // Shows that the cell takes the touch before a popup is open, so a different hit later is due
    // to the popup.
    ASSERT_EQ(HitAt(cellPoint), &cell);

    for (const Engine::Prefab& prefab : ui->popUps)
    {
        SCOPED_TRACE(prefab.name());
        UISystem::BasePresenter* popUp =
            popUps().Show(prefab.name(), std::make_shared<UISystem::CustomPresenterData>(), {}, true);
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(popUp->TypeName(), prefab.name());
        EXPECT_EQ(popUp->gameObject().name(), prefab.name());
        EXPECT_NE(popUp->baseContainer, nullptr);
        Seconds(0.6);
        EXPECT_TRUE(IsUnder(HitAt(cellPoint), popUp->gameObject())) << "the board is covered";
        popUps().CloseLast();
        Seconds(0.6);
    }
    EXPECT_EQ(HitAt(cellPoint), &cell) << "closed popups let touches through again";
}

TEST_F(PopUpTemplatesTest, EachPopUpIsDrawnAsALitPanelOverTheDimmedScreen)
{
    if (!Support::SceneCamera::SpritesBuilt(runtime))
    {
        GTEST_SKIP() << "the generated sprites are not built";
    }
    Support::SceneCamera camera(runtime);
    ASSERT_TRUE(camera.ok()) << camera.error();

    const auto bonus = std::make_shared<UISystem::DailyBonusPopUpData>();
    bonus->currentBombsAmount = 4;
    bonus->collectAmount = 1;
    for (const Engine::Prefab& prefab : ui->popUps)
    {
        SCOPED_TRACE(prefab.name());
        // The daily bonus popup gets a record of its own type; the others are shown with the base
        // record.
        const bool isBonus = prefab.name() == "DailyBonusPopUp";
        popUps().Show(prefab.name(),
                      isBonus ? std::shared_ptr<const UISystem::CustomPresenterData>(bonus)
                              : std::make_shared<UISystem::CustomPresenterData>(),
                      {}, true);
        Seconds(0.9);
        std::string error;
        ASSERT_TRUE(camera.Shoot(prefab.name() + ".png", error)) << error;
        // The corner is dimmed; the popup's middle shows something brighter.
        const Engine::Color corner = camera.At(20.0f, 1900.0f);
        float brightest = 0.0f;
        // Takes the brightest of 27 samples down the middle column, so one that lands on a dark
        // part of the panel does not fail the check.
        for (int y = 700; y <= 1220; y += 20)
        {
            const Engine::Color c = camera.At(540.0f, static_cast<float>(y));
            brightest = std::max(brightest, c.r + c.g + c.b);
        }
        // The sums run over three channels, so 0.6 asks for a lead of 0.2 a channel on average.
        EXPECT_GT(brightest, corner.r + corner.g + corner.b + 0.6f);
        popUps().CloseLast();
        Seconds(1.2);
    }
}

} // namespace
