#pragma once
#include "app/DataManager.h"
#include "app/IInjectionObject.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Managers
{

/** The application root: holds the current level id and the owner of the save record. */
class GameManager final : public Engine::Component, public Services::IInjectionObject
{
public:
    using Component::Component;

    /** the current level id, 0 for the first level */
    std::int32_t CurrentLvlId() const { return _currentLvlId; }
    /** the test level picker's jump to a level */
    void SetCurrentLvlId(std::int32_t id) { _currentLvlId = id; }

    /** the save record's owner; null until LoadData */
    Managers::DataManager* DataManager() const { return _dataManager.get(); }
    /** makes the save record's owner over the persistent data folder, loads the record and takes the
     *  level id from the saved progress */
    void LoadData();

    /** the store page link that share hands out; set when the scene is built */
    std::string storeLink;
    /** hands the store link to the system's share sheet (the clipboard on a desktop), with no subject */
    void Share();

private:
    std::int32_t _currentLvlId = 0;
    std::unique_ptr<Managers::DataManager> _dataManager;
};

} // namespace Managers
