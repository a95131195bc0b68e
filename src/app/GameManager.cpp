#include "app/GameManager.h"

#include "engine/Runtime.h"

namespace Managers
{

void GameManager::LoadData()
{
    _dataManager = std::make_unique<Managers::DataManager>(runtime().files().persistentDataPath());
    _dataManager->Load();
    _currentLvlId = _dataManager->Data().CompletedLevelsCount();
}

} // namespace Managers
