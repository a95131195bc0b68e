#pragma once
// The counters of one game mode on the game screen. The game screen keeps one panel per mode,
// activates the one whose game type matches the level, hands it the mode's record once per show
// and asks it to refresh whenever the counters may have changed:
//
//   panel.Setup(data.gameData);   // a record of another mode: an error line, the old record stays
//   panel.UpdateInfo();

#include "engine/scene/Component.h"
#include "levels/CustomGameData.h"
#include "levels/GameType.h"

#include <memory>

namespace UISystem
{

class AbstractGameInfoPanel : public Engine::Component
{
public:
    static constexpr const char* kWrongDataError = "You are trying to set wrong data type!";

    /** the game type this panel serves; set when the screen is built */
    Model::GameType gameType = Model::GameType::Classic;

    /** the game type this panel serves */
    Model::GameType GameType() const { return gameType; }

    /** takes the mode's record when it is of this panel's kind; otherwise logs an error and keeps the old one
     */
    virtual void Setup(const std::shared_ptr<const Model::CustomGameData>& data) = 0;
    /** refreshes the texts from the record; without a record nothing changes */
    virtual void UpdateInfo() = 0;

protected:
    using Component::Component;

    /** the record as T, or null after logging the wrong-type error */
    template <typename T>
    static std::shared_ptr<const T> Checked(const std::shared_ptr<const Model::CustomGameData>& data)
    {
        auto typed = std::dynamic_pointer_cast<const T>(data);
        if (typed == nullptr)
        {
            LogWrongData();
        }
        return typed;
    }

private:
    static void LogWrongData();
};

} // namespace UISystem
