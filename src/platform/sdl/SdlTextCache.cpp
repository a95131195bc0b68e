#include "platform/sdl/SdlTextCache.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

SdlTextCache::SdlTextCache(SDL_Renderer& renderer, std::filesystem::path fontFolder)
    : _renderer(renderer), _fontFolder(std::move(fontFolder))
{
}

TTF_Font* SdlTextCache::Font(const std::string& name, int size)
{
    const auto failed = std::make_pair(name, size);
    if (_failed.contains(failed))
    {
        return nullptr;
    }
    auto found = _fonts.find(name);
    if (found == _fonts.end())
    {
        const std::filesystem::path path = _fontFolder / (name + ".ttf");
        FontPtr font;
        if (!Engine::FileSystem::IsPlainFileName(name))
        {
            Engine::Log::Error("Font \"{0}\" is not a file name in {1}", name, _fontFolder.string());
        }
        else if (font.reset(TTF_OpenFont(path.string().c_str(), size)); !font)
        {
            Engine::Log::Error("Font \"{0}\" could not be opened from {1}: {2}", name, path.string(),
                               TTF_GetError());
        }
        if (!font)
        {
            _failed.insert(failed);
            return nullptr;
        }
        found = _fonts.emplace(name, Face{std::move(font), size}).first;
    }
    // One face per file, set to each size as it is needed: a face of its own for every size held its own
    // copy of the font's layout tables (tens of sizes, megabytes).
    Face& face = found->second;
    if (face.size != size)
    {
        if (TTF_SetFontSize(face.font.get(), size) != 0)
        {
            Engine::Log::Error("Font \"{0}\" could not be set to {1} px: {2}", name, size, TTF_GetError());
            _failed.insert(failed);
            face.size = 0; // unknown now: set again before the next use
            return nullptr;
        }
        face.size = size;
    }
    return face.font.get();
}

std::vector<std::string> SdlTextCache::Wrap(TTF_Font& font, const std::string& text, float width) const
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        std::string current;
        std::size_t at = 0;
        while (at <= paragraph.size())
        {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string word = paragraph.substr(at, space - at);
            std::string candidate = current;
            if (!candidate.empty())
            {
                candidate += ' ';
            }
            candidate += word;
            int w = 0;
            TTF_SizeUTF8(&font, candidate.c_str(), &w, nullptr);
            if (width > 0.0f && static_cast<float>(w) > width && !current.empty())
            {
                lines.push_back(current);
                current = word;
            }
            else
            {
                current = candidate;
            }
            at = space + 1;
        }
        lines.push_back(current);
        start = end + 1;
    }
    return lines;
}

const SdlTextCache::Block* SdlTextCache::Get(const std::string& fontName, int size, float wrapWidth,
                                             const std::string& text, long long frame)
{
    // A rectangle without width does not wrap; one pixel of slack keeps a text that fits exactly on one line.
    const int wrap = wrapWidth >= 1.0f ? static_cast<int>(std::floor(wrapWidth)) + 1 : 0;
    std::string key = fontName;
    key += '\n';
    key += std::to_string(size);
    key += '\n';
    key += std::to_string(wrap);
    key += '\n';
    key += text;
    const auto found = _blocks.find(key);
    if (found != _blocks.end())
    {
        found->second.lastUsed = frame;
        return &found->second;
    }
    TTF_Font* font = Font(fontName, size);
    if (font == nullptr)
    {
        return nullptr;
    }
    Block block;
    block.lineSkip = TTF_FontLineSkip(font);
    block.fontHeight = TTF_FontHeight(font);
    block.lastUsed = frame;
    const SDL_Color white{255, 255, 255, 255};
    for (const std::string& part : Wrap(*font, text, static_cast<float>(wrap)))
    {
        Line line;
        if (!part.empty())
        {
            if (SurfacePtr surface{TTF_RenderUTF8_Blended(font, part.c_str(), white)})
            {
                line.texture.reset(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
                line.width = surface->w;
                line.height = surface->h;
                if (line.texture)
                {
                    SDL_SetTextureBlendMode(line.texture.get(), SDL_BLENDMODE_BLEND);
                }
            }
        }
        block.lines.push_back(std::move(line));
    }
    return &_blocks.emplace(std::move(key), std::move(block)).first->second;
}

void SdlTextCache::EvictUnused(long long frame)
{
    if (frame % 60 != 0)
    {
        return;
    }
    std::erase_if(_blocks, [frame](const auto& entry) { return frame - entry.second.lastUsed > kLifetime; });
}

} // namespace Platform
