#pragma once
// Writes what a renderer has drawn so far to a PNG. Call it before presenting: after a present
// the back buffer's content is undefined.

#include <SDL.h>

#include <filesystem>
#include <string>

namespace Platform
{

class SdlScreenshot
{
public:
    /** reads the whole output as opaque pixels and saves it; false and the reason on failure */
    static bool Save(SDL_Renderer& renderer, const std::filesystem::path& file, std::string& error);
};

} // namespace Platform
