#pragma once
// Which renderer the window draws with, chosen once at start-up. A GL whose renderer string names
// a software rasteriser (Mesa's llvmpipe, softpipe, swrast) is no GPU: on it SDL's GL renderer
// costs about three times SDL's own software renderer drawing straight into the window, with
// dozens of threads and twice the memory. So the GPU is used only when GL reports real hardware;
// with no GPU device at all GL is not even probed.
// LINKFALL_RENDERER=software or =gpu in the environment skips the probe (measurements, benchmarks).
//
//   std::string reason;
//   if (Platform::SdlRendererChoice::Choose(reason) == Platform::SdlRendererChoice::Kind::Software) { ... }

#include <string>
#include <string_view>

namespace Platform
{

class SdlRendererChoice
{
public:
    enum class Kind
    {
        Gpu,
        Software,
    };

    /** probes GL on a hidden window when there is a GPU device (SDL video must be up); reason says why,
        for the log */
    static Kind Choose(std::string& reason);
    /** true for the GL_RENDERER string of a rasteriser that runs on the CPU */
    static bool IsSoftwareRasteriser(std::string_view glRenderer);
    /** the GL_RENDERER string of the system's GL, empty when there is no GL */
    static std::string ProbeGlRenderer();
};

} // namespace Platform
