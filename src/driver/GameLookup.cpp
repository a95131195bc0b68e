/*
 * Finds the live game objects for the driver's bindings by searching the scene afresh at each
 * call. Most lookups start at Root and go on through the gameplay controller or the UI manager,
 * and a null at one step is passed on as null. Nothing is cached and the results are borrowed
 * pointers, so callers should ask again rather than keep them.
 */
#include "driver/GameLookup.h"

#include "app/GameManager.h"
#include "engine/scene/GameObject.h"
#include "play/AbstractGame.h"
#include "play/GameplayController.h"
#include "services/CustomDebugManager.h"
#include "ui/BasePresenter.h"
#include "ui/GameCompletePopUp.h"
#include "ui/GameView.h"
#include "ui/QAPopUp.h"
#include "ui/RewardsPopUp.h"
#include "ui/UIManager.h"

namespace Driver
{

// Searches the scene's roots in order and returns the first match.
Managers::GameManager* GameLookup::Root() const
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

Gameplay::GameplayController* GameLookup::Gameplay() const
{
    auto* root = Root();
    return root != nullptr ? &root->gameplayController() : nullptr;
}

Managers::UIManager* GameLookup::Ui() const
{
    auto* root = Root();
    auto* ui = root != nullptr ? &root->uiManager() : nullptr;
    // A manager that exists but is not set up yet is reported as null, so callers need one check.
    return ui != nullptr && ui->isSetUp() ? ui : nullptr;
}

UISystem::GameView* GameLookup::View() const
{
    auto* gameplay = Gameplay();
    return gameplay != nullptr ? gameplay->gameView() : nullptr;
}

UISystem::BasePresenter* GameLookup::TopPopUp() const
{
    auto* ui = Ui();
    if (ui == nullptr)
    {
        return nullptr;
    }
    const auto& opened = ui->popUpsController().opened();
    // Walks from the newest popup to the oldest and skips hidden ones: with A opened first and a
    // hidden B after it, the result is A.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
    {
        if ((*it)->gameObject().activeInHierarchy())
        {
            return *it;
        }
    }
    return nullptr;
}

UISystem::RewardsPopUp* GameLookup::Rewards() const
{
    // dynamic_cast turns null into null, so no open popup and a popup of another type both give
    // null.
    return dynamic_cast<UISystem::RewardsPopUp*>(TopPopUp());
}

UISystem::GameCompletePopUp* GameLookup::GameComplete() const
{
    return dynamic_cast<UISystem::GameCompletePopUp*>(TopPopUp());
}

UISystem::QAPopUp* GameLookup::Picker() const
{
    return dynamic_cast<UISystem::QAPopUp*>(TopPopUp());
}

Services::CustomDebugManager* GameLookup::Diagnostics() const
{
    for (const auto& root : _runtime.scene().roots())
    {
        if (auto* found = root->GetComponentInChildren<Services::CustomDebugManager>())
        {
            return found;
        }
    }
    return nullptr;
}

const Model::CustomGameData* GameLookup::Record() const
{
    // The screen's own record is preferred; the running game's record is used when the screen or
    // its data is missing.
    if (auto* view = View(); view != nullptr && view->data() && view->data()->gameData)
    {
        return view->data()->gameData.get();
    }
    auto* gameplay = Gameplay();
    return gameplay != nullptr && gameplay->CurrentGame() != nullptr ? gameplay->CurrentGame()->GameData()
                                                                     : nullptr;
}

const Model::DataSave* GameLookup::Save() const
{
    auto* root = Root();
    // Points into the data manager's own record, so it shows later changes and must not outlive
    // the manager.
    return root != nullptr && root->DataManager() != nullptr ? &root->DataManager()->Data() : nullptr;
}

} // namespace Driver
