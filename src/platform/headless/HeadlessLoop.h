#pragma once
// Runs the game with no window: every frame is exactly 1/120 s of game time and runs as soon as
// it is asked for, so the same seed and commands give the same game. Nothing is drawn until a
// screenshot is asked for; then the current scene is collected and drawn off screen.
//
//   Platform::HeadlessLoop loop(runtime, &softwareTarget);
//   loop.RunFrame();
//   loop.SaveScreenshot("frame.png", error);

#include "engine/Runtime.h"
#include "platform/IFrameLoop.h"
#include "platform/IPictureWriter.h"

namespace Platform
{

class HeadlessLoop final : public IFrameLoop
{
public:
    static constexpr double kFrameSeconds = 1.0 / 120.0;

    /** pictures may be null: screenshots then fail with an error */
    HeadlessLoop(Engine::Runtime& runtime, IPictureWriter* pictures);

    /** one fixed frame, without drawing */
    void RunFrame() override;
    /** draws the scene as it stands now into a PNG */
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;
    /** there is no window to close */
    bool closed() const override { return false; }

private:
    Engine::Runtime& _runtime;
    IPictureWriter* _pictures;
    Engine::DrawList _list;
};

} // namespace Platform
