/*
 * Keeps the player's choice to show shapes on the balls and maps each kind to its shape. The
 * constructor reads the stored choice, and SetShown updates the field, then the preferences, then
 * the listeners, so a listener that asks IsShown sees the new value.
 */
#include "board/BallSymbols.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"

#include <array>
#include <string>

namespace Gameplay
{

namespace
{
// Five outlines that differ by their silhouette alone, in the order of the ordinary kinds.
constexpr std::array<std::string_view, 5> kSprites{"symbol_triangle", "symbol_square", "symbol_plus",
                                                   "symbol_star", "symbol_diamond"};
} // namespace

BallSymbols::BallSymbols(Engine::GameObject& gameObject) : Component(gameObject)
{
    _shown = runtime().preferences().GetInt(kPreferenceKey, 0) != 0;
}

void BallSymbols::SetShown(bool shown)
{
    if (shown == _shown)
    {
        return;
    }
    _shown = shown;
    Engine::Preferences& preferences = runtime().preferences();
    preferences.SetInt(kPreferenceKey, shown ? 1 : 0);
    preferences.Save();
    OnChanged.Raise(shown);
}

std::string_view BallSymbols::SpriteOf(Model::BallType type)
{
    const auto index = static_cast<std::size_t>(type);
    // Special is 5 and the table has five entries, so it falls outside and gets the empty view.
    return index < kSprites.size() ? kSprites[index] : std::string_view{};
}

} // namespace Gameplay
