/*
 * Answers the level part of the driver's `state` line. Each field is a lambda that shares
 * ownership of the GameLookup and asks it anew for the game's root or the current mode's record,
 * so the values follow the game from level to level. The record's concrete type, found with
 * dynamic_cast, decides which counters exist, and a field without a source gives JSON null instead
 * of failing.
 */
#include "driver/LevelsBindings.h"

#include "app/GameManager.h"
#include "board/BallType.h"
#include "driver/GameLookup.h"
#include "driver/ScriptDriver.h"
#include "levels/ClassicGameData.h"
#include "levels/ColorGameData.h"
#include "levels/LevelManager.h"
#include "levels/TimeGameData.h"

#include <string>

namespace Driver
{

namespace
{

// Turns a colour record's remaining map into an object keyed by ball name, such as {"name": 5} for
// one entry with a count of 5. Null means the mode has no colour targets, while an empty object
// means a colour record whose currentTarget has no entries.
nlohmann::json ColorTargets(const Model::CustomGameData* record)
{
    // A dynamic_cast of a null pointer gives null, so a missing record and one of another mode
    // both end in the same check.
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

} // namespace

// The lambdas hold the shared_ptr by value, which keeps the lookup alive as long as the driver
// holds the fields.
void RegisterLevelsBindings(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game)
{
    driver.RegisterField("level",
                         [game]() -> nlohmann::json
                         {
                             auto* root = game->Root();
                             // The explicit json gives both arms of the conditional a common type;
                             // a bare number and nullptr would not compile together.
                             return root != nullptr ? nlohmann::json(root->CurrentLvlId()) : nullptr;
                         });
    driver.RegisterField("levelsCount",
                         [game]() -> nlohmann::json
                         {
                             auto* root = game->Root();
                             if (root == nullptr)
                             {
                                 return nullptr;
                             }
                             // Counts the levels the manager holds, so it does not depend on a
                             // level being open.
                             return root->levelManager().Levels().size();
                         });
    driver.RegisterField("mode",
                         [game]() -> nlohmann::json
                         {
                             const auto* record = game->Record();
                             // Read from the record's own gameType, not from its class, and null
                             // while there is no record.
                             return record != nullptr ? nlohmann::json(Model::GameTypeName(record->gameType))
                                                      : nullptr;
                         });
    // Classic and colour records each declare their own movesCount, so each type is tried in turn.
    // A timed record matches neither and gives null, as does no record at all.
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
    // Classic and timed records have a single number as their target. A colour record has one
    // count for each ball type, so it gives null here and is reported by colorTargets.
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
    // Reads currentTarget from the same two record types as target does, so the two fields are
    // null together and a script can compare them as a pair.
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
                             // Only a timed record has a currentTime; the null pointer covers the
                             // other modes and the time before a level has a record.
                             return timed != nullptr ? nlohmann::json(timed->currentTime) : nullptr;
                         });
    driver.RegisterField("colorTargets", [game] { return ColorTargets(game->Record()); });
}

} // namespace Driver
