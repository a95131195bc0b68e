/*
 * Turns the level list resource into owned level records and answers lookups by id. Setup fills
 * levels, or leaves a short reason in _problem when there are none; until it has run, GetLevelById
 * gives null for every id. Configurations arrive through the constructor or SetLevelConfigs and
 * are only checked by Setup, so ones set later stay unchecked until it runs again.
 */
#include "levels/LevelManager.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "levels/LevelListLoader.h"

namespace Managers
{

LevelManager::LevelManager(Engine::GameObject& gameObject, std::vector<Model::LevelConfig> levelConfigs)
    : Component(gameObject), m_LevelConfigs(std::move(levelConfigs))
{
}

void LevelManager::Setup()
{
    const Engine::FileSystem& files = runtime().files();
    const std::string fileName = (files.dataPath() / (std::string(kLevelsResource) + ".json")).string();
    // Cleared before the early returns, so a repeated Setup that fails keeps no old levels or
    // reason. Pointers that GetLevelById gave out earlier dangle from here on.
    levels.clear();
    _problem.clear();
    const auto text = files.LoadResource(kLevelsResource);
    if (!text)
    {
        Engine::Log::Error("{0}: the level list is missing; there are no levels", fileName);
        _problem = "The level list is missing";
        return;
    }
    if (text->empty())
    {
        Engine::Log::Error("{0}: the level list is empty; there are no levels", fileName);
        _problem = "The level list is empty";
        return;
    }
    levels = Model::LevelListLoader::Parse(*text, fileName);
    // An empty array ends here too, just as invalid JSON does.
    if (levels.empty())
    {
        _problem = "The level list holds no levels";
        return;
    }
    // Such a configuration is never played; most likely it counts levels from 1, as the screen shows them.
    const std::string configsName = (files.dataPath() / kConfigsFile).string();
    for (const Model::LevelConfig& config : m_LevelConfigs)
    {
        // The list is not empty here, so size() - 1 cannot wrap. With three levels, ids 0 to 2
        // pass and 3 is reported, though the configuration stays in m_LevelConfigs.
        if (config.LvlId() < 0 || static_cast<std::size_t>(config.LvlId()) >= levels.size())
        {
            Engine::Log::Error("{0}: \"lvlId\" {1} is no level of {2}, whose ids go from 0 to {3}; "
                               "the configuration is never played",
                               configsName, config.LvlId(), fileName, levels.size() - 1);
        }
    }
}

const Model::LevelData* LevelManager::GetLevelById(std::int32_t id) const
{
    if (id < 0 || static_cast<std::size_t>(id) >= levels.size())
    {
        return nullptr;
    }
    return levels[static_cast<std::size_t>(id)].get();
}

const Model::LevelConfig* LevelManager::GetLvlConfigById(std::int32_t id) const
{
    if (id < 0 || static_cast<std::size_t>(id) >= m_LevelConfigs.size())
    {
        return nullptr;
    }
    // Points into the vector, so SetLevelConfigs invalidates it.
    return &m_LevelConfigs[static_cast<std::size_t>(id)];
}

bool LevelManager::IsTutorialAvailable(std::int32_t levelId) const
{
    const Model::LevelConfig* config = GetLvlConfigById(levelId);
    return config != nullptr && config->IsTutorial();
}

} // namespace Managers
