#pragma once
// A level's goal in words, in the current language, from its mode's record: the balls still to collect
// and the moves (or the time limit) to do it in:
//
//   GoalTexts::Text(classic);   // "Collect 85 balls in 20 moves"
//   GoalTexts::Text(timed);     // "Collect 30 balls in 45 seconds"
//   GoalTexts::Text(colours);   // "Collect 10 red and 8 blue in 25 moves"
//
// Each language words the sentence with "{0}" and "{1}" where its grammar puts the numbers: "goal_moves",
// "goal_time", "goal_colors" (the list, the moves), one "goal_color_<colour>" per colour and
// "goal_list_and" / "goal_list_comma" to join the colours.

#include "levels/CustomGameData.h"

#include <string>

namespace Localization
{

class GoalTexts
{
public:
    static constexpr const char* kMovesKey = "goal_moves";
    static constexpr const char* kTimeKey = "goal_time";
    static constexpr const char* kColorsKey = "goal_colors";
    static constexpr const char* kAndKey = "goal_list_and";
    static constexpr const char* kCommaKey = "goal_list_comma";

    /** what is left of the record's goal; empty for a mode without a goal in words */
    static std::string Text(const Model::CustomGameData& data);

private:
    /** the key's text, or the key itself when no language has it, so a missing text is seen */
    static std::string Value(const std::string& key);
};

} // namespace Localization
