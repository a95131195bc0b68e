#pragma once
// The window's render step: collects the frame's draw list and presents it only when it differs
// from the picture on screen, or when the window needs a redraw (resized, uncovered). An idle
// game therefore draws nothing. On a window drawn in software only the regions around the
// commands that changed are drawn again and copied to the screen.

#include "engine/Runtime.h"
#include "engine/render/DrawList.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

namespace Platform
{

class SdlRenderer;
class SdlWindow;

class SdlPresenter final : public Engine::IFrameRenderer
{
public:
    /** window may be null (presents the drawer's renderer whole); partial redraws need its software path */
    explicit SdlPresenter(SdlRenderer& drawer, SdlWindow* window = nullptr);

    /** draws and presents the scene when its picture changed */
    void Render(Engine::Runtime& runtime) override;
    /** the next Render presents even an unchanged picture */
    void Invalidate() { _shown.reset(); }
    /** true when the screen must be drawn again whatever the scene does (nothing shown yet, invalidated) */
    bool needsDraw() const { return !_shown.has_value(); }
    /** draws the scene now, saves it before presenting, then presents it */
    bool Screenshot(Engine::Runtime& runtime, const std::filesystem::path& file, std::string& error);

    /** how many pictures were presented */
    long long presentCount() const { return _presentCount; }
    /** how many of them were drawn only in the changed regions */
    long long partialCount() const { return _partialCount; }
    /** true when the last picture drawn in software was drawn again over most of the window (a
        whole-screen fade): such frames cost the most and gain nothing from the highest frame rate */
    bool lastFrameCoveredMost() const { return _coveredMost; }

private:
    void DrawAndCapture();
    void Present();

    SdlRenderer& _drawer;
    SdlWindow* _window;
    std::vector<SDL_Rect> _regions; // changed this frame; empty: all of it
    Engine::DrawList _list;
    // A copy of the list on screen (it owns its texts, so widgets may go); none before the first picture
    // and after Invalidate.
    std::optional<Engine::DrawList> _shown;
    long long _presentCount = 0;
    long long _partialCount = 0;
    bool _coveredMost = false;
};

} // namespace Platform
