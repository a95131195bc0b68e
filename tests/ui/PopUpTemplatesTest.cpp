#include "UiTestScene.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "ui/DailyBonusPopUp.h"
#include "ui/GameCompletePopUp.h"
#include "ui/LevelCompletePopUp.h"
#include "ui/LevelLosePopUp.h"
#include "ui/LoadingPopUp.h"
#include "ui/PopUpTemplates.h"

#include <gtest/gtest.h>

namespace
{

class PopUpTemplatesTest : public UiTest::UiScene
{
protected:
    void SetUp() override { Build({}, UISystem::PopUpTemplates::All()); }

    // The object that takes a touch at this canvas point.
    Engine::GameObject* HitAt(Engine::Vector2 canvasPoint)
    {
        return runtime.eventSystem().Raycast(runtime.scene(),
                                             runtime.canvas().rectTransform().TransformPoint(canvasPoint));
    }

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

} // namespace
