#include "driver/GameBindings.h"

#include "app/GameManager.h"
#include "board/BallType.h"
#include "driver/AdsBindings.h"
#include "driver/BoardBindings.h"
#include "driver/InputBindings.h"
#include "driver/ScriptDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "levels/ClassicGameData.h"
#include "levels/ColorGameData.h"
#include "levels/LevelManager.h"
#include "levels/TimeGameData.h"
#include "play/AbstractGame.h"
#include "play/GameplayController.h"
#include "services/RewardTimer.h"
#include "ui/BasePresenter.h"
#include "ui/GameCompletePopUp.h"
#include "ui/GameView.h"
#include "ui/RewardsPopUp.h"
#include "ui/SettingsSubView.h"
#include "ui/UIManager.h"

#include <functional>
#include <string>

namespace Driver
{

namespace
{

constexpr const char* kCloseButtonName = "CloseButton";
// Controls `collect 1` .. `collect N`; the scene decides how many of them have a button.
constexpr std::size_t kRewardControls = 12;

/** The scene's game objects as the bindings need them; looked up at each use, since the game builds
 *  its screen and popups only when the scene starts. */
class GameLookup
{
public:
    explicit GameLookup(Engine::Runtime& runtime) : _runtime(runtime) {}

    Managers::GameManager* Root() const
    {
        for (const auto& root : _runtime.scene().roots())
        {
            if (auto* found = root->GetComponentInChildren<Managers::GameManager>())
            {
                return found;
            }
        }
        return nullptr;
    }

    Gameplay::GameplayController* Gameplay() const
    {
        auto* root = Root();
        return root != nullptr ? root->m_GameplayController : nullptr;
    }

    Managers::UIManager* Ui() const
    {
        auto* root = Root();
        return root != nullptr && root->m_UiManager != nullptr && root->m_UiManager->isSetUp()
                   ? root->m_UiManager
                   : nullptr;
    }

    UISystem::GameView* View() const
    {
        auto* gameplay = Gameplay();
        return gameplay != nullptr ? gameplay->gameView() : nullptr;
    }

    /** the open popup shown last, or null */
    UISystem::BasePresenter* TopPopUp() const
    {
        auto* ui = Ui();
        if (ui == nullptr)
        {
            return nullptr;
        }
        const auto& opened = ui->popUpsController().opened();
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
        {
            if ((*it)->gameObject().activeInHierarchy())
            {
                return *it;
            }
        }
        return nullptr;
    }

    /** the rewards popup while it is the top popup */
    UISystem::RewardsPopUp* Rewards() const { return dynamic_cast<UISystem::RewardsPopUp*>(TopPopUp()); }

    /** the game-complete popup while it is on screen */
    UISystem::GameCompletePopUp* GameComplete() const
    {
        return dynamic_cast<UISystem::GameCompletePopUp*>(TopPopUp());
    }

    /** the record of the level on screen: the screen keeps a won level's final counters */
    const Model::CustomGameData* Record() const
    {
        if (auto* view = View(); view != nullptr && view->data() && view->data()->gameData)
        {
            return view->data()->gameData.get();
        }
        auto* gameplay = Gameplay();
        return gameplay != nullptr && gameplay->CurrentGame() != nullptr ? gameplay->CurrentGame()->GameData()
                                                                         : nullptr;
    }

    const Model::DataSave* Save() const
    {
        auto* root = Root();
        return root != nullptr && root->DataManager() != nullptr ? &root->DataManager()->Data() : nullptr;
    }

private:
    Engine::Runtime& _runtime;
};

/** presses the button as a finger would; false when it is missing, hidden or switched off */
bool Press(Engine::Button* button)
{
    if (button == nullptr || !button->isActiveAndEnabled() || !button->interactable())
    {
        return false;
    }
    button->Click();
    return true;
}

Engine::Button* FindButton(const Engine::GameObject& object, std::string_view name)
{
    if (object.name() == name)
    {
        if (auto* button = object.GetComponent<Engine::Button>())
        {
            return button;
        }
    }
    for (const auto& child : object.children())
    {
        if (auto* button = FindButton(*child, name))
        {
            return button;
        }
    }
    return nullptr;
}

nlohmann::json Names(const std::vector<std::string>& names)
{
    return names;
}

nlohmann::json ColorTargets(const Model::CustomGameData* record)
{
    const auto* colour = dynamic_cast<const Model::ColorGameData*>(record);
    if (colour == nullptr)
    {
        return nullptr;
    }
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [type, count] : colour->currentTarget)
    {
        counts[std::string(Model::BallTypeName(type))] = count;
    }
    return counts;
}

void RegisterGameViewControls(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game)
{
    using ViewButton = Engine::Button* UISystem::GameView::*;
    using StripButton = Engine::Button* UISystem::SettingsSubView::*;
    const auto viewControl = [game](ViewButton member)
    {
        return [game, member]
        {
            auto* view = game->View();
            return view != nullptr && view->gameObject().activeInHierarchy() && Press(view->*member);
        };
    };
    const auto stripControl = [game](StripButton member)
    {
        return [game, member]
        {
            auto* view = game->View();
            return view != nullptr && view->m_SettingsView != nullptr && Press(view->m_SettingsView->*member);
        };
    };
    driver.RegisterControl("bomb", viewControl(&UISystem::GameView::m_BombButton));
    driver.RegisterControl("replay", viewControl(&UISystem::GameView::m_ReplayButton));
    driver.RegisterControl("rewards", viewControl(&UISystem::GameView::m_ShowRewardsButton));
    driver.RegisterControl("settings", stripControl(&UISystem::SettingsSubView::m_ShowSettingsButton));
    driver.RegisterControl("music", stripControl(&UISystem::SettingsSubView::m_MusicButton));
    driver.RegisterControl("sounds", stripControl(&UISystem::SettingsSubView::m_SoundsButton));
    driver.RegisterControl("notifications", stripControl(&UISystem::SettingsSubView::m_NotificationsButton));
    driver.RegisterControl("share", stripControl(&UISystem::SettingsSubView::m_ShareButton));

    using CompleteButton = Engine::Button* UISystem::GameCompletePopUp::*;
    const auto completeControl = [game](CompleteButton member)
    {
        return [game, member]
        {
            auto* popUp = game->GameComplete();
            return popUp != nullptr && Press(popUp->*member);
        };
    };
    driver.RegisterControl("gc-replay", completeControl(&UISystem::GameCompletePopUp::m_ReplayButton));
    driver.RegisterControl("gc-rate", completeControl(&UISystem::GameCompletePopUp::m_RateButton));
    driver.RegisterControl("gc-share", completeControl(&UISystem::GameCompletePopUp::m_ShareButton));
    for (std::size_t n = 1; n <= kRewardControls; ++n)
    {
        // Numbered from 1 like the buttons on screen.
        driver.RegisterControl("collect " + std::to_string(n),
                               [game, n]
                               {
                                   auto* popUp = game->Rewards();
                                   return popUp != nullptr && n <= popUp->collectButtons.size() &&
                                          Press(popUp->collectButtons[n - 1].Button());
                               });
    }
    driver.RegisterControl("close",
                           [game]
                           {
                               auto* popUp = game->TopPopUp();
                               return popUp != nullptr &&
                                      Press(FindButton(popUp->gameObject(), kCloseButtonName));
                           });
}

void RegisterGameFields(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game)
{
    driver.RegisterField("level",
                         [game]() -> nlohmann::json
                         {
                             auto* root = game->Root();
                             return root != nullptr ? nlohmann::json(root->CurrentLvlId()) : nullptr;
                         });
    driver.RegisterField("levelsCount",
                         [game]() -> nlohmann::json
                         {
                             auto* root = game->Root();
                             if (root == nullptr || root->m_LevelManager == nullptr)
                             {
                                 return nullptr;
                             }
                             return root->m_LevelManager->Levels().size();
                         });
    driver.RegisterField("mode",
                         [game]() -> nlohmann::json
                         {
                             const auto* record = game->Record();
                             return record != nullptr ? nlohmann::json(Model::GameTypeName(record->gameType))
                                                      : nullptr;
                         });
    driver.RegisterField("moves",
                         [game]() -> nlohmann::json
                         {
                             const auto* record = game->Record();
                             if (const auto* classic = dynamic_cast<const Model::ClassicGameData*>(record))
                             {
                                 return classic->movesCount;
                             }
                             if (const auto* colour = dynamic_cast<const Model::ColorGameData*>(record))
                             {
                                 return colour->movesCount;
                             }
                             return nullptr;
                         });
    driver.RegisterField("target",
                         [game]() -> nlohmann::json
                         {
                             const auto* record = game->Record();
                             if (const auto* classic = dynamic_cast<const Model::ClassicGameData*>(record))
                             {
                                 return classic->target;
                             }
                             if (const auto* timed = dynamic_cast<const Model::TimeGameData*>(record))
                             {
                                 return timed->target;
                             }
                             return nullptr;
                         });
    driver.RegisterField("collected",
                         [game]() -> nlohmann::json
                         {
                             const auto* record = game->Record();
                             if (const auto* classic = dynamic_cast<const Model::ClassicGameData*>(record))
                             {
                                 return classic->currentTarget;
                             }
                             if (const auto* timed = dynamic_cast<const Model::TimeGameData*>(record))
                             {
                                 return timed->currentTarget;
                             }
                             return nullptr;
                         });
    driver.RegisterField("timeLeft",
                         [game]() -> nlohmann::json
                         {
                             const auto* timed = dynamic_cast<const Model::TimeGameData*>(game->Record());
                             return timed != nullptr ? nlohmann::json(timed->currentTime) : nullptr;
                         });
    driver.RegisterField("colorTargets", [game] { return ColorTargets(game->Record()); });
    driver.RegisterField("bombs",
                         [game]() -> nlohmann::json
                         {
                             auto* gameplay = game->Gameplay();
                             return gameplay != nullptr ? nlohmann::json(gameplay->CurrentBombsCount())
                                                        : nullptr;
                         });
    driver.RegisterField("inLevelEnd",
                         [game]() -> nlohmann::json
                         {
                             auto* gameplay = game->Gameplay();
                             return gameplay != nullptr ? nlohmann::json(gameplay->isInLevelEndMode())
                                                        : nullptr;
                         });
    driver.RegisterField("tutorialIndex",
                         [game]() -> nlohmann::json
                         {
                             auto* gameplay = game->Gameplay();
                             return gameplay != nullptr ? nlohmann::json(gameplay->TutorialIndex()) : nullptr;
                         });
    driver.RegisterField("views",
                         [game]() -> nlohmann::json
                         {
                             auto* ui = game->Ui();
                             return ui != nullptr ? Names(ui->viewController().OpenedTypeNames()) : nullptr;
                         });
    driver.RegisterField("popups",
                         [game]() -> nlohmann::json
                         {
                             auto* ui = game->Ui();
                             return ui != nullptr ? Names(ui->popUpsController().OpenedTypeNames()) : nullptr;
                         });
    const auto setting = [game](bool (Model::DataSave::*flag)() const)
    {
        return [game, flag]() -> nlohmann::json
        {
            const auto* save = game->Save();
            return save != nullptr ? nlohmann::json((save->*flag)()) : nullptr;
        };
    };
    driver.RegisterField("rewardIndex",
                         [game]() -> nlohmann::json
                         {
                             auto* root = game->Root();
                             return root != nullptr ? nlohmann::json(root->RewardIndex()) : nullptr;
                         });
    driver.RegisterField("rewardTimer",
                         [game]() -> nlohmann::json
                         {
                             auto* root = game->Root();
                             const Services::RewardTimer* timer =
                                 root != nullptr ? root->rewardTimer() : nullptr;
                             if (timer == nullptr)
                             {
                                 return nullptr;
                             }
                             return {{"completed", timer->IsCompleted()}, {"left", timer->TimeDelta()}};
                         });
    driver.RegisterField("music", setting(&Model::DataSave::IsMusicOn));
    driver.RegisterField("sounds", setting(&Model::DataSave::IsSoundsOn));
    driver.RegisterField("notifications", setting(&Model::DataSave::IsNotificationsOn));
}

} // namespace

void RegisterGameBindings(ScriptDriver& driver, const LaunchOptions& /*options*/, LanguageSetter setLanguage)
{
    // Each subsystem registers from its own <Subsystem>Bindings.cpp; add its call here.
    RegisterLifecycleBindings(driver, std::move(setLanguage));
    RegisterBoardBindings(driver);
    RegisterInputBindings(driver);
    // After the board's: the bomb control becomes the game screen's button, as a player presses it.
    auto game = std::make_shared<GameLookup>(driver.runtime());
    RegisterGameViewControls(driver, game);
    RegisterGameFields(driver, game);
    // The scene is built before the driver starts; its ad service lives as long as the root.
    if (auto* root = game->Root(); root != nullptr && root->adManager() != nullptr)
    {
        RegisterAdsBindings(driver, *root->adManager());
    }
}

} // namespace Driver
