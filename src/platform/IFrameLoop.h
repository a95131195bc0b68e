#pragma once
// A back end's way of running the game one frame at a time: the headless loop steps fixed
// 1/120 s frames, the window loop waits for the next frame's moment and presents. The script
// driver runs frames and takes screenshots through it, whichever back end is live.

#include <filesystem>
#include <string>

namespace Platform
{

class IFrameLoop
{
public:
    virtual ~IFrameLoop() = default;

    /** runs one frame (input, update, routines, tweens, render) */
    virtual void RunFrame() = 0;
    /** writes the current picture to a PNG; false and the reason when it cannot */
    virtual bool SaveScreenshot(const std::filesystem::path& file, std::string& error) = 0;
    /** true once the user closed the window; a headless loop never closes */
    virtual bool closed() const = 0;
};

} // namespace Platform
