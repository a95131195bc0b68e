/*
 * Maps a mode to one preference key, so reading and marking a card share the same flag.
 */
#include "play/GoalCards.h"

#include "engine/storage/Preferences.h"

namespace Gameplay
{

const char* GoalCards::KeyOf(Model::GameType type)
{
    switch (type)
    {
    case Model::GameType::Classic:
        return "goal_card_classic";
    case Model::GameType::TimeChallenge:
        return "goal_card_time";
    case Model::GameType::ColorChallenge:
        return "goal_card_color";
    // Falls to the null return, so this mode's card is never due.
    case Model::GameType::DropBallChallenge:
        break;
    }
    return nullptr;
}

bool GoalCards::IsDue(Model::GameType type) const
{
    const char* key = KeyOf(type);
    // A key never written reads as 0: the card is due.
    return key != nullptr && _preferences.GetInt(key, 0) == 0;
}

void GoalCards::MarkShown(Model::GameType type)
{
    // A null key stores nothing.
    if (const char* key = KeyOf(type))
    {
        _preferences.SetInt(key, 1);
    }
}

} // namespace Gameplay
