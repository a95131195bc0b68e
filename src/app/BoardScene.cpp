/*
 * Assembles a playable board in a fixed order: assets and frame rate, the manager, the board with
 * its sounds, then the gameplay controller. The objects to be injected are registered before the
 * save data is loaded and the controller is set up and started, and all of it hangs under one Game
 * object.
 */
#include "app/BoardScene.h"

#include "app/GameManager.h"
#include "app/SceneAssets.h"
#include "board/BallsManager.h"
#include "board/BoardBuilder.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "levels/GameplayController.h"
#include "services/SFXPlayer.h"

namespace Managers
{

namespace
{

BoardSounds SoundsOf(const Services::SFXPlayer& player)
{
    BoardSounds sounds;
    const Services::SoundType connections[] = {
        Services::SoundType::BallConnect_1, Services::SoundType::BallConnect_2,
        Services::SoundType::BallConnect_3, Services::SoundType::BallConnect_4,
        Services::SoundType::BallConnect_5, Services::SoundType::BallConnect_6,
        Services::SoundType::BallConnect_7, Services::SoundType::BallConnect_8,
        Services::SoundType::BallConnect_9, Services::SoundType::BallConnect_10,
    };
    // A sound without a config is skipped, so the list holds no null, but later entries move down:
    // without the third sound, the fourth takes index 2.
    for (Services::SoundType type : connections)
    {
        if (Services::SFXConfig* config = player.FindConfig(type))
        {
            sounds.connection.push_back(config);
        }
    }
    // Unlike the list above, these two are stored even when the lookup finds nothing, so they can
    // be null.
    sounds.chainConnected = player.FindConfig(Services::SoundType::ChainConnected);
    sounds.bomb = player.FindConfig(Services::SoundType::BombSound);
    return sounds;
}

} // namespace

void BoardScene::Build(Engine::Runtime& runtime, Engine::GameObject& parent)
{
    auto& game = Engine::GameObject::Create(runtime, "Game", &parent);
    game.rectTransform().Stretch();
    auto& assets = game.AddComponent<SceneAssets>();
    assets.Load();
    runtime.time().SetTargetFrameRate(assets.settings.targetFrameRate);
    runtime.time().SetVSyncCount(0);

    auto& gameManager = game.AddComponent<GameManager>();
    assets.sfxPlayer->Setup(gameManager);

    auto& area = Engine::GameObject::Create(runtime, "BoardArea", &game);
    area.rectTransform().SetCentered({kBoardWidth, kBoardHeight});
    area.rectTransform().SetAnchoredPosition({0.0f, kBoardOffsetY});
    const Board board = BoardBuilder::Build(runtime, area, assets.settings, assets.balls, assets.injector,
                                            SoundsOf(*assets.sfxPlayer));
    auto& controller = game.AddComponent<Gameplay::GameplayController>(board.balls, &assets.injector);

    assets.injector.AddInjectionObject(gameManager);
    assets.injector.AddInjectionObject(controller);
    for (auto* service : board.Services())
    {
        assets.injector.AddInjectionObject(service);
    }
    // The controller is handed the manager only after its data is loaded, and the game starts only
    // after both.
    gameManager.LoadData();
    controller.Setup(gameManager);
    controller.StartGame();
}

} // namespace Managers
