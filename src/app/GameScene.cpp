#include "app/GameScene.h"

#include "ads/AdManager.h"
#include "ads/SimulatedAdMobClient.h"
#include "ads/SimulatedYandexClient.h"
#include "app/BoardAreaFitter.h"
#include "app/DiagnosticsOverlay.h"
#include "app/GameManager.h"
#include "app/SceneAssets.h"
#include "base/RuntimeInjector.h"
#include "board/BallsManager.h"
#include "board/BoardBuilder.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "levels/LevelConfigLoader.h"
#include "levels/LevelManager.h"
#include "play/GameplayController.h"
#include "services/LocalizationManager.h"
#include "services/SFXPlayer.h"
#include "ui/GameViewTemplate.h"
#include "ui/GoalCardTemplate.h"
#include "ui/NoLevelsNotice.h"
#include "ui/PopUpTemplates.h"
#include "ui/QAPopUpTemplate.h"
#include "ui/UIManager.h"

namespace Managers
{

namespace
{

BoardSounds BoardSoundsOf(const Services::SFXPlayer& player)
{
    BoardSounds sounds;
    const Services::SoundType connections[] = {
        Services::SoundType::BallConnect_1, Services::SoundType::BallConnect_2,
        Services::SoundType::BallConnect_3, Services::SoundType::BallConnect_4,
        Services::SoundType::BallConnect_5, Services::SoundType::BallConnect_6,
        Services::SoundType::BallConnect_7, Services::SoundType::BallConnect_8,
        Services::SoundType::BallConnect_9, Services::SoundType::BallConnect_10,
    };
    for (Services::SoundType type : connections)
    {
        if (Services::SFXConfig* config = player.FindConfig(type))
        {
            sounds.connection.push_back(config);
        }
    }
    sounds.chainConnected = player.FindConfig(Services::SoundType::ChainConnected);
    sounds.bomb = player.FindConfig(Services::SoundType::BombSound);
    return sounds;
}

Engine::GameObject& StretchedObject(Engine::Runtime& runtime, const char* name, Engine::GameObject& parent)
{
    auto& object = Engine::GameObject::Create(runtime, name, &parent);
    object.rectTransform().Stretch();
    return object;
}

} // namespace

void GameScene::Build(Engine::Runtime& runtime, bool testing)
{
    Engine::GameObject& canvas = runtime.canvas();
    // Texts take their language as they wake, so the languages are there before any screen is made.
    Localization::LocalizationManager::Build(runtime);

    auto& background = StretchedObject(runtime, "Background", canvas);
    auto& backgroundImage = background.AddComponent<Engine::Image>();
    backgroundImage.SetSprite("background");
    backgroundImage.SetRaycastTarget(false);

    // The managers stay inactive until every reference is set: the root fills the registry when it wakes.
    auto& managers = Engine::GameObject::Create(runtime, "Managers", &canvas);
    managers.SetActive(false);
    auto& assets = managers.AddComponent<SceneAssets>();
    assets.Load();
    std::vector<Model::LevelConfig> levelConfigs =
        Model::LevelConfigLoader::Load(runtime.files().dataPath() / "LevelConfigs.json", assets.balls,
                                       {assets.board.rowCount, assets.board.columnCount});

    auto& boardArea = Engine::GameObject::Create(runtime, "BoardArea", &canvas);
    boardArea.rectTransform().SetCentered(kBoardArea.Size());
    const Engine::Vector2 canvasCentre{Engine::Runtime::kReferenceWidth * 0.5f,
                                       Engine::Runtime::kReferenceHeight * 0.5f};
    boardArea.rectTransform().SetAnchoredPosition(kBoardArea.Center() - canvasCentre);
    // The game screen's strips take what the board leaves above and below it; a notch or home bar pushes
    // them in, and the board makes room.
    boardArea.AddComponent<BoardAreaFitter>().Setup(
        kBoardArea, Engine::Runtime::kReferenceHeight - kBoardArea.y - kBoardArea.height, kBoardArea.y);
    const Board board =
        BoardBuilder::Build(runtime, boardArea, assets.board, assets.balls, BoardSoundsOf(*assets.sfxPlayer));

    // Views and popups lie above the board; the game screen leaves the board's rectangle free.
    auto& uiRoot = StretchedObject(runtime, "UI", canvas);
    auto& viewsHolder = StretchedObject(runtime, "Views", uiRoot);
    auto& popUpsHolder = StretchedObject(runtime, "PopUps", uiRoot);
    auto& ui = uiRoot.AddComponent<UIManager>();
    ui.canvas = &canvas;
    ui.uiBaseHolder = &uiRoot.rectTransform();
    ui.viewsHolder = &viewsHolder.rectTransform();
    ui.popUpsHolder = &popUpsHolder.rectTransform();
    ui.views.push_back(
        UISystem::GameViewTemplate::Make({assets.sfxPlayer.get(), assets.balls.ordinary, board.symbols}));
    ui.popUps = UISystem::PopUpTemplates::All(&assets.injector, assets.rewards.rewardPayouts);
    ui.popUps.push_back(UISystem::QAPopUpTemplate::Make());
    ui.popUps.push_back(UISystem::GoalCardTemplate::Make());
    ui.sfxPlayer = assets.sfxPlayer.get();

    auto& levels = managers.AddComponent<LevelManager>(levelConfigs);
    auto& controller = managers.AddComponent<Gameplay::GameplayController>(*board.balls, levels, ui);
    controller.m_GridManager = board.grid;
    controller.m_LvlConfigs = std::move(levelConfigs);
    controller.sfxPlayer = assets.sfxPlayer.get();
    controller.isTesting = assets.app.isTesting || testing;

    auto& runtimeInjector = managers.AddComponent<Services::RuntimeInjector>();
    runtimeInjector.injector = &assets.injector;
    runtimeInjector.injectionObjects = {&managers, board.root, &uiRoot};

    auto& root = managers.AddComponent<GameManager>(GameManager::Collaborators{
        *assets.sfxPlayer, ui, controller, levels, runtimeInjector, assets.injector});
    root.settings = assets.app;
    root.rewards = assets.rewards;
    // The overlay exists before the ad service writes its first line; it lies over everything else.
    DiagnosticsOverlay::Build(canvas);
    // The ad networks are simulated; their answers run on the root's routines, and the root owns them.
    root.SetAdManager(std::make_unique<Services::AdManager>(
        std::make_unique<Services::SimulatedAdMobClient>(assets.ads, root),
        std::make_unique<Services::SimulatedYandexClient>(assets.ads, root), assets.ads, root));
    managers.SetActive(true);
    // The scene starts as soon as it is built, so the first command of a script already sees the level.
    root.Initialize();
    if (levels.Levels().empty())
    {
        UISystem::NoLevelsNotice::Show(uiRoot, levels.Problem());
    }
}

} // namespace Managers
