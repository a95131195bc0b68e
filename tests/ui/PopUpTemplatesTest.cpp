#include "UiTestScene.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "ui/DailyBonusPopUp.h"
#include "ui/GameCompletePopUp.h"
#include "ui/LevelCompletePopUp.h"
#include "ui/LevelLosePopUp.h"
#include "ui/LoadingPopUp.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "ui/DailyBonusPopUpData.h"
#include "ui/PopUpTemplates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

TEST_F(PopUpTemplatesTest, EachPopUpIsDrawnAsALitPanelOverTheDimmedScreen)
{
    const std::filesystem::path sprites = runtime.files().assetPath() / "sprites";
    if (!std::filesystem::exists(sprites / "circle.png"))
    {
        GTEST_SKIP() << "the generated sprites are not built";
    }
    Platform::SdlApp sdl(Platform::SdlApp::Mode::Headless);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    Platform::SdlSoftwareTarget target(sprites, std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    auto& background = MakeObject("Background").AddComponent<Engine::Image>();
    background.rectTransform().Stretch();
    background.SetSprite("background");
    background.gameObject().SetAsFirstSibling();

    const auto bonus = std::make_shared<UISystem::DailyBonusPopUpData>();
    bonus->currentBombsAmount = 4;
    bonus->collectAmount = 1;
    for (const Engine::Prefab& prefab : ui->popUps)
    {
        SCOPED_TRACE(prefab.name());
        const bool isBonus = prefab.name() == "DailyBonusPopUp";
        popUps().Show(prefab.name(),
                      isBonus ? std::shared_ptr<const UISystem::CustomPresenterData>(bonus)
                              : std::make_shared<UISystem::CustomPresenterData>(),
                      {}, true);
        Seconds(0.9);
        Engine::DrawList list;
        list.Build(runtime.scene());
        std::string error;
        ASSERT_TRUE(target.Draw(list, 1080, 1920, error)) << error;
        if (const char* folder = std::getenv("LINKFALL_SCREENSHOT_DIR"))
        {
            ASSERT_TRUE(target.WritePng(list, 1080, 1920, std::filesystem::path(folder) / (prefab.name() + ".png"),
                                        error))
                << error;
        }
        // Pixels count from the top-left. The corner is dimmed; the popup's middle shows something brighter.
        const Engine::Color corner = target.PixelAt(20, 20);
        float brightest = 0.0f;
        for (int y = 700; y <= 1220; y += 20)
        {
            const Engine::Color c = target.PixelAt(540, y);
            brightest = std::max(brightest, c.r + c.g + c.b);
        }
        EXPECT_GT(brightest, corner.r + corner.g + corner.b + 0.6f);
        popUps().CloseLast();
        Seconds(1.2);
    }
}

} // namespace
