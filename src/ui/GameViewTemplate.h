#pragma once
// The template of the game screen, built as the editor would: every widget, component and reference
// in place. The board is not part of it; the screen leaves the board's rectangle (x 40..1040,
// y 340..1540 of the 1080 x 1920 canvas) free of touch targets so the balls get every touch.
//
//   ui.views.push_back(UISystem::GameViewTemplate::Make({&sfxPlayer, ballConfigs.ordinary}));

#include "board/BallConfig.h"
#include "engine/core/Rect.h"
#include "engine/scene/Prefab.h"

#include <vector>

namespace Services
{
class SFXPlayer;
}

namespace Gameplay
{
class BallSymbols;
}

namespace UISystem
{

class GameViewTemplate
{
public:
    /** what the screen refers to outside itself; any may be absent */
    struct References
    {
        /** the bomb sound is its BombTicks config; the settings switches act on it */
        Services::SFXPlayer* sfxPlayer = nullptr;
        /** the colours of the colour challenge's items */
        std::vector<Model::BallConfig> ballsConfigs;
        /** whether the balls and the colour items show the shapes of their colours */
        Gameplay::BallSymbols* symbols = nullptr;
    };

    /** the board's rectangle in canvas units, which the screen keeps free */
    static constexpr Engine::Rect kBoardArea{40.0f, 340.0f, 1000.0f, 1200.0f};

    /** the game screen's template, named "GameView" */
    static Engine::Prefab Make(References references);
    /** one colour item of the colour challenge panel: a tinted ball and its count */
    static Engine::Prefab ColorTargetItemTemplate();
};

} // namespace UISystem
