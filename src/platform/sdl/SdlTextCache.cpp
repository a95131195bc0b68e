#include "platform/sdl/SdlTextCache.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform
{

SdlTextCache::SdlTextCache(SDL_Renderer& renderer, std::filesystem::path fontFolder)
    : _renderer(renderer), _fontFolder(std::move(fontFolder))
{
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(&_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlFontFace* SdlTextCache::Font(const std::string& name, int size)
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
        std::unique_ptr<SdlFontFace> font;
        if (!Engine::FileSystem::IsPlainFileName(name))
        {
            Engine::Log::Error("Font \"{0}\" is not a file name in {1}", name, _fontFolder.string());
        }
        else if (std::string reason; font = SdlFontFace::Open(path, reason), !font)
        {
            Engine::Log::Error("Font \"{0}\" could not be opened from {1}: {2}", name, path.string(), reason);
        }
        if (!font)
        {
            _failed.insert(failed);
            return nullptr;
        }
        found = _fonts.emplace(name, std::move(font)).first;
    }
    // One face per file, set to each size as it is needed: a face of its own for every size held its own
    // copy of the font's layout tables (tens of sizes, megabytes).
    SdlFontFace& face = *found->second;
    if (!face.SetSize(size))
    {
        Engine::Log::Error("Font \"{0}\" could not be set to {1} px", name, size);
        _failed.insert(failed);
        return nullptr;
    }
    return &face;
}

namespace
{

/** one paragraph broken at spaces into lines no wider than width (a word wider than it stands alone); when
 * widest is given, it gets the widest line that could have been broken, the narrowest width that breaks none
 */
std::vector<std::string> WrapParagraph(SdlFontFace& font, const std::string& paragraph, float width,
                                       int* widest = nullptr)
{
    std::vector<std::string> lines;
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
        const int w = font.Width(candidate);
        if (widest != nullptr && !current.empty())
        {
            *widest = std::max(*widest, w);
        }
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
    return lines;
}

} // namespace

std::vector<std::string> SdlTextCache::Wrap(SdlFontFace& font, const std::string& text, float width,
                                            int& fitsFrom) const
{
    std::vector<std::string> lines;
    int widest = 0;
    bool broke = false;
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        std::vector<std::string> broken = WrapParagraph(font, paragraph, width, &widest);
        if (broken.size() > 1)
        {
            broke = true;
            // Balanced: the narrowest width that keeps the same number of lines, so a paragraph never
            // ends on one lone word ("Collect 85 balls in 20" / "moves").
            float fits = width;
            float narrower = 1.0f;
            while (fits - narrower > 1.0f)
            {
                const float middle = (fits + narrower) * 0.5f;
                if (WrapParagraph(font, paragraph, middle).size() == broken.size())
                {
                    fits = middle;
                }
                else
                {
                    narrower = middle;
                }
            }
            broken = WrapParagraph(font, paragraph, fits);
        }
        lines.insert(lines.end(), broken.begin(), broken.end());
        start = end + 1;
    }
    fitsFrom = broke ? -1 : widest;
    return lines;
}

int SdlTextCache::WrapOf(float wrapWidth)
{
    // A rectangle without width does not wrap; one pixel of slack keeps a text that fits exactly on one line.
    return wrapWidth >= 1.0f ? static_cast<int>(std::floor(wrapWidth)) + 1 : 0;
}

std::string SdlTextCache::Key(const std::string& font, int size, int wrap, const std::string& text,
                              const Look& look)
{
    // Keyed on the look too: a text shown in two colours at once (two counters) keeps a block for each
    // instead of being rendered again at every draw.
    std::string key = font;
    key += '\n';
    key += std::to_string(size);
    key += '\n';
    key += std::to_string(wrap);
    key += '\n';
    key += text;
    key += '\n';
    key += std::to_string((Uint32{look.color.r} << 16) | (Uint32{look.color.g} << 8) | look.color.b);
    key += '\n';
    key += std::to_string(look.shadow);
    return key;
}

SdlTextCache::Block* SdlTextCache::Find(const std::string& font, int size, int wrap, const std::string& text,
                                        const Look& look)
{
    if (const auto found = _blocks.find(Key(font, size, wrap, text, look)); found != _blocks.end())
    {
        return &found->second;
    }
    if (wrap <= 0)
    {
        return nullptr;
    }
    // Not broken at any width from its fitsFrom on: one block for all of them.
    const auto found = _blocks.find(Key(font, size, 0, text, look));
    return found != _blocks.end() && found->second.fitsFrom <= wrap ? &found->second : nullptr;
}

bool SdlTextCache::holds(const std::string& font, int size, float wrapWidth, const std::string& text,
                         const Look& look)
{
    return Find(font, size, WrapOf(wrapWidth), text, look) != nullptr;
}

const SdlTextCache::Block* SdlTextCache::Get(const std::string& fontName, int size, float wrapWidth,
                                             const std::string& text, long long frame)
{
    return Get(fontName, size, wrapWidth, text, frame, Look{});
}

const SdlTextCache::Block* SdlTextCache::Get(const std::string& fontName, int size, float wrapWidth,
                                             const std::string& text, long long frame, const Look& look)
{
    const int wrap = WrapOf(wrapWidth);
    if (Block* held = Find(fontName, size, wrap, text, look))
    {
        held->lastUsed = frame;
        return held;
    }
    SdlFontFace* font = Font(fontName, size);
    if (font == nullptr)
    {
        return nullptr;
    }
    Block block;
    block.lineSkip = font->lineSkip();
    block.fontHeight = font->height();
    block.lastUsed = frame;
    const std::vector<std::string> parts = Wrap(*font, text, static_cast<float>(wrap), block.fitsFrom);
    std::string key = Key(fontName, size, block.fitsFrom >= 0 ? 0 : wrap, text, look);
    for (const std::string& part : parts)
    {
        Line line;
        if (!part.empty())
        {
            RenderLine(*font, part, look, line);
        }
        block.bytes += line.bytes();
        block.lines.push_back(std::move(line));
    }
    const long long bytes = block.bytes;
    const auto [made, added] = _blocks.try_emplace(std::move(key), std::move(block));
    made->second.lastUsed = frame;
    if (added)
    {
        _bytes += bytes;
        KeepWithinBudget(frame);
    }
    return &made->second;
}

void SdlTextCache::KeepWithinBudget(long long frame)
{
    while (_bytes > kBudgetBytes)
    {
        auto oldest = _blocks.end();
        for (auto it = _blocks.begin(); it != _blocks.end(); ++it)
        {
            if (it->second.lastUsed < frame - 1 &&
                (oldest == _blocks.end() || it->second.lastUsed < oldest->second.lastUsed))
            {
                oldest = it;
            }
        }
        if (oldest == _blocks.end())
        {
            // All drawn in this frame or the one before: the renderer asks for a text's box before the
            // frame it draws it in, and a block let go there would be made again at once.
            return;
        }
        _bytes -= oldest->second.bytes;
        _blocks.erase(oldest);
    }
}

void SdlTextCache::RenderLine(SdlFontFace& font, const std::string& part, const Look& look, Line& line)
{
    const SDL_Color color{look.color.r, look.color.g, look.color.b, 255};
    SurfacePtr text = font.Render(part, color);
    if (!text)
    {
        return;
    }
    line.width = text->w;
    line.height = text->h;
    SurfacePtr drawn = std::move(text);
    const int shadow = std::clamp(look.shadow, 0, 1000);
    if (shadow > 0)
    {
        // The text over its shadow, as the two blends one after the other would leave it on any
        // background: alpha a_t + a_s (1 - a_t), colour c_t a_t / alpha (the shadow is black).
        SurfacePtr both{SDL_CreateRGBSurfaceWithFormat(0, line.width + shadow, line.height + shadow, 32,
                                                       SDL_PIXELFORMAT_ARGB8888)};
        if (!both)
        {
            return;
        }
        const auto* source = static_cast<const Uint32*>(drawn->pixels);
        const int sourceStride = drawn->pitch / 4;
        auto* target = static_cast<Uint32*>(both->pixels);
        const int stride = both->pitch / 4;
        // In whole numbers (alpha in 255ths cubed): a text changing every frame (a counter) is made again
        // each time.
        const std::uint64_t shadowAlpha = static_cast<Uint8>(255.0f * kShadowAlpha);
        constexpr std::uint64_t kFull = 255ULL * 255ULL * 255ULL;
        const auto inText = [&](int x, int y)
        { return x >= 0 && y >= 0 && x < line.width && y < line.height ? source[y * sourceStride + x] : 0u; };
        for (int y = 0; y < both->h; ++y)
        {
            for (int x = 0; x < both->w; ++x)
            {
                const Uint32 p = inText(x, y);
                const std::uint64_t textA = p >> 24;
                const std::uint64_t shadowA = (inText(x - shadow, y - shadow) >> 24) * shadowAlpha;
                const std::uint64_t alpha = textA * 255ULL * 255ULL + shadowA * (255ULL - textA);
                if (alpha == 0)
                {
                    target[y * stride + x] = 0;
                    continue;
                }
                const auto channel = [&](int at)
                {
                    const std::uint64_t c = (p >> at) & 0xFFu;
                    return static_cast<Uint32>((c * textA * 255ULL * 255ULL + alpha / 2) / alpha) << at;
                };
                const auto a = static_cast<Uint32>((alpha * 255ULL + kFull / 2) / kFull);
                target[y * stride + x] = (a << 24) | channel(16) | channel(8) | channel(0);
            }
        }
        drawn = std::move(both);
        line.shadow = shadow;
    }
    if (_software)
    {
        // Blended from these pixels: a texture of them would be a second copy.
        KeepIndexed(*drawn, line);
        return;
    }
    line.texture.reset(SDL_CreateTextureFromSurface(&_renderer, drawn.get()));
    if (line.texture)
    {
        SDL_SetTextureBlendMode(line.texture.get(), SDL_BLENDMODE_BLEND);
    }
}

void SdlTextCache::KeepIndexed(const SDL_Surface& picture, Line& line)
{
    const int w = picture.w;
    const int h = picture.h;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<Uint16> indices(count);
    std::vector<Uint32>& palette = line.palette;
    palette.clear();
    // Open addressing over the distinct values, kept at most half full; most pixels repeat the one before
    // (the clear runs between letters).
    std::vector<Uint32> slots(1024);
    std::vector<Uint16> slotIndex(slots.size());
    std::vector<bool> used(slots.size());
    const auto slotOf = [&](Uint32 value)
    {
        // The values of a plain text differ in alpha alone: the high bits are mixed into the low ones.
        Uint32 mixed = (value ^ (value >> 16)) * 0x45D9F3Bu;
        mixed ^= mixed >> 16;
        std::size_t at = static_cast<std::size_t>(mixed) & (slots.size() - 1);
        while (used[at] && slots[at] != value)
        {
            at = (at + 1) & (slots.size() - 1);
        }
        return at;
    };
    Uint32 previous = 0;
    Uint16 previousIndex = 0;
    bool raw = false;
    for (int y = 0; y < h && !raw; ++y)
    {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * picture.pitch);
        for (int x = 0; x < w; ++x)
        {
            const Uint32 value = row[x];
            if (value != previous || palette.empty())
            {
                std::size_t at = slotOf(value);
                if (!used[at])
                {
                    if (palette.size() == 65536)
                    {
                        raw = true; // more values than two bytes tell apart
                        break;
                    }
                    if (2 * (palette.size() + 1) > slots.size())
                    {
                        // Twice the slots, every value placed again.
                        std::vector<Uint32> oldSlots = std::move(slots);
                        std::vector<Uint16> oldIndex = std::move(slotIndex);
                        std::vector<bool> oldUsed = std::move(used);
                        slots.assign(oldSlots.size() * 2, 0);
                        slotIndex.assign(slots.size(), 0);
                        used.assign(slots.size(), false);
                        for (std::size_t i = 0; i < oldSlots.size(); ++i)
                        {
                            if (oldUsed[i])
                            {
                                const std::size_t to = slotOf(oldSlots[i]);
                                used[to] = true;
                                slots[to] = oldSlots[i];
                                slotIndex[to] = oldIndex[i];
                            }
                        }
                        at = slotOf(value);
                    }
                    used[at] = true;
                    slots[at] = value;
                    slotIndex[at] = static_cast<Uint16>(palette.size());
                    palette.push_back(value);
                }
                previous = value;
                previousIndex = slotIndex[at];
            }
            indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                previousIndex;
        }
    }
    const std::size_t narrowBytes = 4 * palette.size() + count;
    const std::size_t wideBytes = 4 * palette.size() + 2 * count;
    if (raw || (palette.size() <= 256 ? narrowBytes : wideBytes) >= 4 * count)
    {
        palette.resize(count);
        for (int y = 0; y < h; ++y)
        {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * picture.pitch);
            std::copy_n(row, w, palette.begin() + static_cast<std::ptrdiff_t>(y) * w);
        }
    }
    else if (palette.size() <= 256)
    {
        line.narrow.assign(indices.begin(), indices.end());
    }
    else
    {
        line.wide = std::move(indices);
    }
    palette.shrink_to_fit();
}

void SdlTextCache::Line::Row(int y, int x, int count, Uint32* out) const
{
    const std::size_t from =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelWidth()) + static_cast<std::size_t>(x);
    if (!narrow.empty())
    {
        for (int i = 0; i < count; ++i)
        {
            out[i] = palette[narrow[from + static_cast<std::size_t>(i)]];
        }
    }
    else if (!wide.empty())
    {
        for (int i = 0; i < count; ++i)
        {
            out[i] = palette[wide[from + static_cast<std::size_t>(i)]];
        }
    }
    else
    {
        std::copy_n(palette.begin() + static_cast<std::ptrdiff_t>(from), count, out);
    }
}

SurfacePtr SdlTextCache::Line::Pixels() const
{
    if (palette.empty())
    {
        return nullptr;
    }
    SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth(), pixelHeight(), 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!surface)
    {
        return nullptr;
    }
    for (int y = 0; y < surface->h; ++y)
    {
        Row(y, 0, surface->w,
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                      static_cast<std::ptrdiff_t>(y) * surface->pitch));
    }
    return surface;
}

long long SdlTextCache::Line::bytes() const
{
    if (texture)
    {
        return 4LL * pixelWidth() * pixelHeight();
    }
    return 4LL * static_cast<long long>(palette.size()) + static_cast<long long>(narrow.size()) +
           2LL * static_cast<long long>(wide.size());
}

void SdlTextCache::EvictUnused(long long frame)
{
    if (frame % 60 != 0)
    {
        return;
    }
    for (auto it = _blocks.begin(); it != _blocks.end();)
    {
        if (frame - it->second.lastUsed > kLifetime)
        {
            _bytes -= it->second.bytes;
            it = _blocks.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

} // namespace Platform
