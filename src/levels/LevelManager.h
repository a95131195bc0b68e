#pragma once
#include "base/IInjectionObject.h"
#include "board/LevelConfig.h"
#include "engine/scene/Component.h"
#include "levels/LevelData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Managers
{

/** Holds the level list (read at start-up) and the special levels' configurations. */
class LevelManager final : public Engine::Component, public Services::IInjectionObject
{
public:
    static constexpr const char* kLevelsResource = "LevelsData/LevelsData";
    /** the file of the special levels' configurations, in the data folder */
    static constexpr const char* kConfigsFile = "LevelConfigs.json";

    LevelManager(Engine::GameObject& gameObject, std::vector<Model::LevelConfig> levelConfigs = {});

    /** reads the level list; a missing, empty or broken list leaves no levels and Problem says why; a
     *  configuration whose id is not in the list is one error line naming kConfigsFile */
    void Setup();
    /** the level of that id; null at or past the end (and for a negative id) */
    const Model::LevelData* GetLevelById(std::int32_t id) const;
    /** the configuration at that position; null at or past the end */
    const Model::LevelConfig* GetLvlConfigById(std::int32_t id) const;
    /** whether the configuration at that position carries a tutorial; false past the end */
    bool IsTutorialAvailable(std::int32_t levelId) const;

    /** the levels in play order; the position is the level id */
    const std::vector<std::unique_ptr<Model::LevelData>>& Levels() const { return levels; }
    const std::vector<Model::LevelConfig>& LevelConfigs() const { return m_LevelConfigs; }
    /** replaces the configurations */
    void SetLevelConfigs(std::vector<Model::LevelConfig> levelConfigs)
    {
        m_LevelConfigs = std::move(levelConfigs);
    }
    /** why the list is empty after Setup, for the screen; empty when levels loaded */
    const std::string& Problem() const { return _problem; }

private:
    std::vector<Model::LevelConfig> m_LevelConfigs;
    std::vector<std::unique_ptr<Model::LevelData>> levels;
    std::string _problem;
};

} // namespace Managers
