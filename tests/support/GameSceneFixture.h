#pragma once
// The whole game scene as the program builds it, on a headless engine, over a data folder the test
// writes: a level list, and by default one ball colour so that every two neighbours make a chain.
//
//   class MyTest : public GameSceneFixture {};
//   TEST_F(MyTest, Something)
//   {
//       WriteLevels(R"([{"moves": 1, "target": 2}])");
//       Start();                                 // builds the scene and runs its first frame
//       Chain({{0, 0}, {0, 1}});
//       Seconds(3.0);
//   }

#include "app/GameManager.h"
#include "app/GameScene.h"
#include "board/BallsGenerator.h"
#include "board/BallsManager.h"
#include "board/GridManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/Preferences.h"
#include "levels/ClassicGameData.h"
#include "levels/LevelManager.h"
#include "play/AbstractGame.h"
#include "play/GameplayController.h"
#include "support/RuntimeFixture.h"
#include "ui/UIManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class GameSceneFixture : public Support::RuntimeFixture
{
protected:
    static constexpr const char* kOneColour = R"([
        {"name": "RedBall", "type": "Red", "sprite": "ball", "color": "#EF4B5C"},
        {"name": "SpecialBall", "type": "Special", "sprite": "ball_special", "color": "#FFFFFF"}])";

    void WriteLevels(const std::string& list)
    {
        std::filesystem::create_directories(dataPath / "LevelsData");
        std::ofstream(dataPath / "LevelsData" / "LevelsData.json") << list;
    }
    void WriteData(const std::string& file, const std::string& text)
    {
        std::ofstream(dataPath / file) << text;
    }
    void WriteSave(const std::string& text) { std::ofstream(persistentPath / "save.json") << text; }
    /** the save file as it is on disk now */
    std::string SavedText()
    {
        std::ifstream in(persistentPath / "save.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /** builds the scene (one colour unless Balls.json was written) and runs the frame that starts it */
    void Start()
    {
        if (!std::filesystem::exists(dataPath / "Balls.json"))
        {
            WriteData("Balls.json", kOneColour);
        }
        // The shipped texts, so the screens read as a player sees them.
        if (!std::filesystem::exists(dataPath / "Localization"))
        {
            std::filesystem::copy(std::filesystem::path(std::getenv("LINKFALL_DATA")) / "Localization",
                                  dataPath / "Localization");
        }
        // A player who knows every mode's goal, unless the test wrote preferences of its own.
        if (!std::filesystem::exists(persistentPath / "prefs.json"))
        {
            for (const char* seen : {"goal_card_classic", "goal_card_time", "goal_card_color"})
            {
                runtime.preferences().SetInt(seen, 1);
            }
        }
        Managers::GameScene::Build(runtime);
        for (const auto& root : runtime.scene().roots())
        {
            if (root->GetComponentInChildren<Managers::GameManager>() != nullptr)
            {
                game = root->GetComponentInChildren<Managers::GameManager>();
                balls = root->GetComponentInChildren<Managers::BallsManager>();
                grid = root->GetComponentInChildren<Managers::GridManager>();
            }
        }
        ASSERT_NE(game, nullptr);
        controller = &game->gameplayController();
        Frames(1);
    }

    UISystem::PopUpsController& popUps() { return game->uiManager().popUpsController(); }
    std::vector<std::string> OpenPopUps() { return popUps().OpenedTypeNames(); }
    std::vector<std::string> OpenViews() { return game->uiManager().viewController().OpenedTypeNames(); }
    const Model::ClassicGameData* Classic()
    {
        return dynamic_cast<const Model::ClassicGameData*>(controller->CurrentGame()->GameData());
    }

    void Chain(const std::vector<std::pair<int, int>>& cells)
    {
        Engine::Vector2 pointer = Cell(cells.front());
        runtime.input().QueuePointerDown(pointer);
        Frames(1);
        for (std::size_t i = 1; i < cells.size(); ++i)
        {
            const Engine::Vector2 target = Cell(cells[i]);
            if (i == 1)
            {
                // A finger starts its drag on the pressed ball before it reaches the next one.
                const Engine::Vector2 step = target - pointer;
                runtime.input().QueuePointerMove(pointer + step * (12.0f / step.Length()));
                Frames(1);
            }
            pointer = target;
            runtime.input().QueuePointerMove(pointer);
            Frames(1);
        }
        runtime.input().QueuePointerUp(pointer);
        Frames(1);
    }

    void Tap(int row, int column)
    {
        runtime.input().QueuePointerDown(Cell({row, column}));
        Frames(1);
        runtime.input().QueuePointerUp(Cell({row, column}));
        Frames(1);
    }

    /** frames until no refill runs, at most two seconds */
    void Settle()
    {
        for (int frame = 0; frame < 240 && balls->Generator()->IsRefilling(); ++frame)
        {
            Frames(1);
        }
    }

    Engine::Vector2 Cell(std::pair<int, int> cell)
    {
        return grid->GetPointRect(cell.first, cell.second)->WorldPosition();
    }

    Managers::GameManager* game = nullptr;
    Gameplay::GameplayController* controller = nullptr;
    Managers::BallsManager* balls = nullptr;
    Managers::GridManager* grid = nullptr;
};
