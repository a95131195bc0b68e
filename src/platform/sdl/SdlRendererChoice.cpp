/*
 * Settles between GPU and software drawing by running the cheapest test first: an environment
 * override, then a look for device nodes, then a real GL context on a hidden window, whose
 * renderer string is searched for known software rasterisers. The first test that settles it fills
 * in the reason and returns, so the costly probe runs only when the others leave the question
 * open. Nothing is cached, so another call of Choose goes through the tests again.
 */
#include "platform/sdl/SdlRendererChoice.h"

#include "platform/sdl/SdlHandles.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Platform
{

namespace
{

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER, without pulling in the GL headers

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // std::tolower is undefined for negative values, so each byte goes in as unsigned char; a
    // plain char above 0x7F could be negative.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Mesa drives a GPU through /dev/dri, NVIDIA's driver through /dev/nvidia*; with neither, GL can only
// be a software rasteriser, and probing it would load it (tens of MB, dozens of threads) for nothing.
bool HasGpuDevice()
{
    // With an error code, exists() does not throw: a path that cannot be examined counts as absent
    // and the next one is tried.
    std::error_code error;
    for (const char* device : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"})
    {
        if (std::filesystem::exists(device, error))
        {
            return true;
        }
    }
    return false;
}

} // namespace

// Looks for a part of the string, since drivers add details: "llvmpipe (LLVM 15, 256 bits)" still
// matches "llvmpipe". Names in the table must be lower case because the input is lowered first. An
// empty string matches nothing and gives false, so Choose has to rule it out beforehand.
bool SdlRendererChoice::IsSoftwareRasteriser(std::string_view glRenderer)
{
    static constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "swrast",
                                                                  "software rasterizer", "swiftshader"};
    const std::string lower = Lower(glRenderer);
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&lower](std::string_view name) { return lower.find(name) != std::string::npos; });
}

std::string SdlRendererChoice::ProbeGlRenderer()
{
    WindowPtr probe(SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (!probe)
    {
        return {};
    }
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe.get()))
    {
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (getString != nullptr)
        {
            if (const unsigned char* text = getString(kGlRenderer))
            {
                // The text belongs to GL, so it is copied before the context is deleted.
                name = reinterpret_cast<const char*>(text);
            }
        }
        SDL_GL_DeleteContext(context);
    }
    return name; // closing the probe window unloads GL again
}

SdlRendererChoice::Kind SdlRendererChoice::Choose(std::string& reason)
{
    // Case does not matter, so "GPU" works too. Any other value is ignored and the tests below
    // decide.
    if (const char* forced = std::getenv("LINKFALL_RENDERER"))
    {
        const std::string value = Lower(forced);
        if (value == "software" || value == "gpu")
        {
            reason = "LINKFALL_RENDERER=" + value;
            return value == "gpu" ? Kind::Gpu : Kind::Software;
        }
    }
    if (!HasGpuDevice())
    {
        reason = "no GPU device";
        return Kind::Software;
    }
    const std::string gl = ProbeGlRenderer();
    if (gl.empty())
    {
        reason = "no GL";
        return Kind::Software;
    }
    if (IsSoftwareRasteriser(gl))
    {
        reason = "GL renders on the CPU (" + gl + ")";
        return Kind::Software;
    }
    reason = "GL on " + gl;
    return Kind::Gpu;
}

} // namespace Platform
