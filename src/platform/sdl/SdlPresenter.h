#pragma once
// The window's render step: collects the frame's draw list and presents it only when it differs
// from the picture on screen, or when the window needs a redraw (resized, uncovered). An idle
// game therefore draws nothing.

#include "engine/Runtime.h"
#include "engine/render/DrawList.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Platform
{

class SdlRenderer;

class SdlPresenter final : public Engine::IFrameRenderer
{
public:
    explicit SdlPresenter(SdlRenderer& drawer);

    /** draws and presents the scene when its picture changed */
    void Render(Engine::Runtime& runtime) override;
    /** the next Render presents even an unchanged picture */
    void Invalidate() { _shown.reset(); }
    /** draws the scene now, saves it before presenting, then presents it */
    bool Screenshot(Engine::Runtime& runtime, const std::filesystem::path& file, std::string& error);

    /** how many pictures were presented */
    long long presentCount() const { return _presentCount; }

private:
    void DrawAndCapture();

    SdlRenderer& _drawer;
    Engine::DrawList _list;
    // A copy of the list on screen (it owns its texts, so widgets may go); none before the first picture
    // and after Invalidate.
    std::optional<Engine::DrawList> _shown;
    long long _presentCount = 0;
};

} // namespace Platform
