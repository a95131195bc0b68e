#pragma once
// Keeps the board between the game screen's top and bottom strips when a phone's notch or home bar
// pushes them in: the board shrinks (never grows) and moves to the middle of the room left to it.
//
//   auto& fit = boardArea.AddComponent<Managers::BoardAreaFitter>();
//   fit.Setup(GameScene::kBoardArea, 380.0f, 330.0f);   // fits now and whenever the safe area changes

#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace Managers
{

class BoardAreaFitter final : public Engine::Component
{
public:
    using Component::Component;

    /** area: the board's rectangle on the 1080 x 1920 canvas with the whole screen safe; topStrip and
     *  bottomStrip: the canvas units the game screen's strips take inside the safe area */
    void Setup(Engine::Rect area, float topStrip, float bottomStrip);
    /** places the board for the screen's safe area now */
    void Fit();

private:
    Engine::Rect _area;
    float _topStrip = 0.0f;
    float _bottomStrip = 0.0f;
    Engine::ScopedConnection _onSafeArea;
};

} // namespace Managers
