/*
 * Measures a text with the TTF face of its font, opened on the first request for that name and
 * kept for later ones. Width rounds the size, asks Font for the face and falls back to the
 * estimate when Font gives null.
 */
#include "platform/sdl/SdlTextMeasurer.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

SdlTextMeasurer::SdlTextMeasurer(std::filesystem::path fontFolder) : _fontFolder(std::move(fontFolder)) {}

float SdlTextMeasurer::Width(const std::string& font, float fontSize, const std::string& text)
{
    // Rounded as the renderer rounds a text's size before it lays it out.
    const int size = std::clamp(static_cast<int>(std::lround(fontSize)), 0, 1000);
    // A size of 0.4 rounds to 0 and ends here, before any font is opened; 0.5 rounds to 1 and is
    // measured.
    if (text.empty() || size < 1)
    {
        return 0.0f;
    }
    SdlFontFace* face = Font(font, size);
    if (face == nullptr)
    {
        return _estimate.Width(font, fontSize, text);
    }
    return static_cast<float>(face->Width(text));
}

SdlFontFace* SdlTextMeasurer::Font(const std::string& name, int size)
{
    if (_failed.contains(name))
    {
        return nullptr;
    }
    auto found = _fonts.find(name);
    if (found == _fonts.end())
    {
        const std::filesystem::path path = _fontFolder / (name + ".ttf");
        std::unique_ptr<SdlFontFace> font;
        std::string reason = "not a file name";
        if (Engine::FileSystem::IsPlainFileName(name))
        {
            font = SdlFontFace::Open(path, reason);
        }
        if (!font)
        {
            Engine::Log::Error("Font \"{0}\" cannot be measured from {1} ({2}); its texts are estimated",
                               name, path.string(), reason);
            // Remembered by name alone, so no size of this font is tried or logged again.
            _failed.insert(name);
            return nullptr;
        }
        found = _fonts.emplace(name, std::move(font)).first;
    }
    // One face serves every size of its name, so the size is set on each call. A size that cannot
    // be set is not noted in _failed: another may still work.
    return found->second->SetSize(size) ? found->second.get() : nullptr;
}

} // namespace Platform
