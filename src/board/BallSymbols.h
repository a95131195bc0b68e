#pragma once
// Whether the balls carry a shape for their colour, for players who tell colours apart poorly. The
// choice is the player's, kept in the preferences under "symbols" (1 on, 0 off; off when missing).
//
//   auto& symbols = boardRoot.AddComponent<Gameplay::BallSymbols>();   // reads the preference
//   symbols.OnChanged.Subscribe([](bool shown) { ... });
//   symbols.SetShown(true);                                             // stored at once

#include "board/BallType.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Gameplay
{

class BallSymbols final : public Engine::Component
{
public:
    static constexpr const char* kPreferenceKey = "symbols";

    /** starts from the stored choice */
    explicit BallSymbols(Engine::GameObject& gameObject);

    /** raised with the new choice whenever it changes */
    Engine::Event<bool> OnChanged;

    bool IsShown() const { return _shown; }
    /** stores the choice in the preferences and tells the listeners; the same choice again does nothing */
    void SetShown(bool shown);

    /** the sprite of a kind's shape; empty for the special ball, which needs none */
    static std::string_view SpriteOf(Model::BallType type);

private:
    bool _shown = false;
};

} // namespace Gameplay
