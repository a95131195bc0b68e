/*
 * Steps the runtime by a fixed time per call and builds a draw list only for a screenshot.
 */
#include "platform/headless/HeadlessLoop.h"

namespace Platform
{

HeadlessLoop::HeadlessLoop(Engine::Runtime& runtime, IPictureWriter* pictures)
    : _runtime(runtime), _pictures(pictures)
{
}

void HeadlessLoop::RunFrame()
{
    _runtime.Frame(kFrameSeconds, nullptr);
}

bool HeadlessLoop::SaveScreenshot(const std::filesystem::path& file, std::string& error)
{
    if (_pictures == nullptr)
    {
        error = "this run cannot draw pictures";
        return false;
    }
    // Built here from the current scene, because RunFrame does not touch _list.
    _list.Build(_runtime.scene());
    return _pictures->WritePng(_list, _runtime.windowWidth(), _runtime.windowHeight(), file, error);
}

} // namespace Platform
