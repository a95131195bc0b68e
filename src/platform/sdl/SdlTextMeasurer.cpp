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
    if (text.empty() || size < 1)
    {
        return 0.0f;
    }
    TTF_Font* face = Font(font, size);
    int width = 0;
    if (face == nullptr || TTF_SizeUTF8(face, text.c_str(), &width, nullptr) != 0)
    {
        return _estimate.Width(font, fontSize, text);
    }
    return static_cast<float>(width);
}

TTF_Font* SdlTextMeasurer::Font(const std::string& name, int size)
{
    if (_failed.contains(name))
    {
        return nullptr;
    }
    auto found = _fonts.find(name);
    if (found == _fonts.end())
    {
        const std::filesystem::path path = _fontFolder / (name + ".ttf");
        FontPtr font;
        if (Engine::FileSystem::IsPlainFileName(name))
        {
            font.reset(TTF_OpenFont(path.string().c_str(), size));
        }
        if (!font)
        {
            Engine::Log::Error("Font \"{0}\" cannot be measured from {1}; its texts are estimated", name,
                               path.string());
            _failed.insert(name);
            return nullptr;
        }
        found = _fonts.emplace(name, Face{std::move(font), size}).first;
    }
    Face& face = found->second;
    if (face.size != size)
    {
        if (TTF_SetFontSize(face.font.get(), size) != 0)
        {
            face.size = 0; // unknown now: set again before the next use
            return nullptr;
        }
        face.size = size;
    }
    return face.font.get();
}

} // namespace Platform
