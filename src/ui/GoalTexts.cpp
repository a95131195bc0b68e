/*
 * Turns a mode's record into one localized sentence. Text finds the mode by trying the record's
 * type, takes the wording through Value and lets TextFormat::Fill put the numbers in. The colour
 * goal is built in two stages: one phrase per colour still wanted, then those phrases folded into
 * a single list that becomes the sentence's first argument.
 */
#include "ui/GoalTexts.h"

#include "levels/ClassicGameData.h"
#include "levels/ColorGameData.h"
#include "levels/TimeGameData.h"
#include "services/LocalizationManager.h"
#include "services/TextFormat.h"
#include "ui/TutorialTexts.h"

#include <vector>

namespace Localization
{

std::string GoalTexts::Value(const std::string& key)
{
    const LocalizationManager* manager = LocalizationManager::Instance();
    std::string text = manager != nullptr ? manager->GetLocalizationValue(key) : std::string();
    return text.empty() ? key : text;
}

std::string GoalTexts::Text(const Model::CustomGameData& data)
{
    // Here and in the time challenge currentTarget counts up, so what is left is a subtraction:
    // target 100 with 15 collected gives 85. In the colour challenge currentTarget already holds
    // what is left.
    if (const auto* classic = dynamic_cast<const Model::ClassicGameData*>(&data))
    {
        return TextFormat::Fill(Value(kMovesKey), {std::to_string(classic->target - classic->currentTarget),
                                                   std::to_string(classic->movesCount)});
    }
    if (const auto* timed = dynamic_cast<const Model::TimeGameData*>(&data))
    {
        return TextFormat::Fill(Value(kTimeKey), {std::to_string(timed->target - timed->currentTarget),
                                                  std::to_string(timed->gameTime)});
    }
    const auto* colours = dynamic_cast<const Model::ColorGameData*>(&data);
    if (colours == nullptr)
    {
        return {};
    }
    std::vector<std::string> items;
    // What is still to collect; a record its mode never loaded has only the level's targets.
    const Model::BallCounts* wanted =
        !colours->currentTarget.empty() ? &colours->currentTarget : colours->targets.get();
    if (wanted != nullptr)
    {
        for (const auto& [kind, count] : *wanted)
        {
            // A finished colour may stay in the record with a count of zero; it gets no phrase.
            if (count > 0)
            {
                items.push_back(TextFormat::Fill(Value("goal_color_" + TutorialTexts::ColorName(kind)),
                                                 {std::to_string(count)}));
            }
        }
    }
    // "a, b and c": every colour but the last joined by commas, the last one by "and".
    std::string list = items.empty() ? std::string() : items.front();
    // The list so far goes back in as "{0}" at each step. With three items, i = 1 joins by the
    // comma key and i = 2, where i + 1 equals the size, by the "and" key; with two items only
    // "and" is used, and a single item skips the loop.
    for (std::size_t i = 1; i < items.size(); ++i)
    {
        list = TextFormat::Fill(Value(i + 1 == items.size() ? kAndKey : kCommaKey), {list, items[i]});
    }
    return TextFormat::Fill(Value(kColorsKey), {list, std::to_string(colours->movesCount)});
}

} // namespace Localization
