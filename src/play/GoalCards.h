#pragma once
// Which modes' goal cards the player has seen. The first level of each mode opens with a card that
// states its goal; each mode's card shows once, remembered in the preferences under "goal_card_classic",
// "goal_card_time" and "goal_card_color" (1 once shown; the save file does not carry it).
//
//   Gameplay::GoalCards cards(runtime.preferences());
//   if (cards.IsDue(Model::GameType::TimeChallenge)) { show the card; cards.MarkShown(...); }

#include "levels/GameType.h"

namespace Engine
{
class Preferences;
}

namespace Gameplay
{

class GoalCards
{
public:
    explicit GoalCards(Engine::Preferences& preferences) : _preferences(preferences) {}

    /** the preference of the mode's card; null for a mode no level plays */
    static const char* KeyOf(Model::GameType type);
    /** the mode has a card the player has not seen */
    bool IsDue(Model::GameType type) const;
    /** the mode's card was shown: stored in the preferences at once; the caller writes them (the game
     *  right after the card's first frame), so it is not shown again, even after a crash */
    void MarkShown(Model::GameType type);

private:
    Engine::Preferences& _preferences;
};

} // namespace Gameplay
