#include "app/GameManager.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"

namespace Managers
{

void GameManager::LoadData()
{
    _dataManager = std::make_unique<Managers::DataManager>(runtime().files().persistentDataPath());
    _dataManager->Load();
    _currentLvlId = _dataManager->Data().CompletedLevelsCount();
}

void GameManager::Share()
{
    runtime().system().Share(storeLink, "");
    Engine::Log::Info("Share App by Link : {0}", storeLink);
}

} // namespace Managers
