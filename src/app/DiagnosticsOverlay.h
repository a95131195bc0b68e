#pragma once
// Builds the diagnostics overlay over everything else on the canvas: a dark panel, hidden at start,
// whose text shows the newest diagnostic lines. It lets every touch through to the game under it.
//
//   Services::CustomDebugManager& debug = Managers::DiagnosticsOverlay::Build(runtime.canvas());

namespace Engine
{
class GameObject;
}

namespace Services
{
class CustomDebugManager;
}

namespace Managers
{

class DiagnosticsOverlay
{
public:
    /** the overlay's object under parent, with its panel and text set; the panel starts hidden */
    static Services::CustomDebugManager& Build(Engine::GameObject& parent);
};

} // namespace Managers
