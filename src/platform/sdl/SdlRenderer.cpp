#include "platform/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "platform/sdl/SdlBlender.h"
#include "platform/sdl/SdlPictureFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform
{

namespace
{

constexpr float kEpsilon = 0.01f;
constexpr int kMaxDiscDiameter = 512;

bool Near(float a, float b)
{
    return std::fabs(a - b) < kEpsilon;
}

// Corners in SDL order (bottom-left, top-left, top-right, bottom-right, y down) of an upright,
// unmirrored rectangle.
bool IsUpright(const SDL_FPoint (&c)[4])
{
    return Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[0].y, c[3].y) && Near(c[1].y, c[2].y) &&
           c[3].x > c[0].x && c[0].y > c[1].y;
}

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

SDL_Vertex Vertex(SDL_FPoint position, SDL_Color color, SDL_FPoint uv = {0.0f, 0.0f})
{
    return SDL_Vertex{position, color, uv};
}

// A decoded picture keeps its own layout when it has four channels of a byte: scaling treats them
// alike, so only each scaled copy is turned into ARGB, not the whole-window background at start.
SurfacePtr WithFourChannels(SurfacePtr surface)
{
    if (!surface)
    {
        return nullptr;
    }
    const SDL_PixelFormat& format = *surface->format;
    if (format.BytesPerPixel == 4 && SDL_ISPIXELFORMAT_ALPHA(format.format) && format.Amask == 0xFF000000u &&
        !SDL_ISPIXELFORMAT_INDEXED(format.format))
    {
        return surface;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// White unless a colour is given: a disc of the colour blends without SDL's slower tinted copy.
TexturePtr MakeDisc(SDL_Renderer& renderer, int diameter, Uint32 rgb = 0x00FFFFFFu)
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
    {
        return nullptr;
    }
    const float radius = static_cast<float>(diameter) * 0.5f;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int stride = surface->pitch / 4;
    for (int y = 0; y < diameter; ++y)
    {
        for (int x = 0; x < diameter; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            // Coverage of the pixel by the disc's edge, one pixel wide.
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            const auto alpha = static_cast<Uint32>(std::lround(coverage * 255.0f));
            pixels[y * stride + x] = (alpha << 24) | rgb;
        }
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer, surface.get()));
    if (texture)
    {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

// Equal for commands that draw the same (DrawCommand::SameAs compares these fields exactly): a quick
// test before the whole comparison.
std::uint64_t Fingerprint(const Engine::DrawCommand& command)
{
    std::uint64_t hash = 1469598103934665603ULL;
    const auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ULL; };
    const auto number = [&mix](float value)
    {
        std::uint32_t bits = 0;
        const float same = value == 0.0f ? 0.0f : value; // -0 and 0 compare equal
        std::memcpy(&bits, &same, sizeof bits);
        mix(bits);
    };
    mix(static_cast<std::uint64_t>(command.kind));
    number(command.corners[0].x);
    number(command.corners[0].y);
    number(command.corners[2].x);
    number(command.corners[2].y);
    number(command.color.r);
    number(command.color.g);
    number(command.color.b);
    number(command.color.a);
    mix(static_cast<std::uint64_t>(command.pointCount));
    // A name or a text by its length and its first and last eight bytes: texts that differ only in their
    // middle are told apart by the whole comparison after.
    const auto text = [&mix](const std::string* words)
    {
        if (words == nullptr)
        {
            mix(0);
            return;
        }
        const std::size_t size = words->size();
        const std::size_t part = std::min<std::size_t>(size, 8);
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        std::memcpy(&first, words->data(), part);
        std::memcpy(&last, words->data() + (size - part), part);
        mix(size + 1);
        mix(first);
        mix(last);
    };
    text(command.sprite);
    text(command.text);
    return hash;
}

// Point ranges sit anywhere in their lists.
bool SameButPoints(const Engine::DrawCommand& mine, Engine::DrawCommand theirs)
{
    theirs.firstPoint = mine.firstPoint;
    return mine.SameAs(theirs);
}

// The command at i in a draws what the one at j in b draws, line points included.
bool SameCommand(const Engine::DrawList& a, std::size_t i, const Engine::DrawList& b, std::size_t j)
{
    const Engine::DrawCommand& mine = a.commands()[i];
    const Engine::DrawCommand& other = b.commands()[j];
    if (mine.firstPoint == other.firstPoint ? !mine.SameAs(other) : !SameButPoints(mine, other))
    {
        return false;
    }
    if (mine.kind != Engine::DrawCommand::Kind::Line || mine.pointCount <= 0)
    {
        return true;
    }
    const auto inRange = [](const Engine::DrawCommand& c, const std::vector<Engine::Vector2>& points)
    {
        return c.firstPoint >= 0 &&
               static_cast<std::size_t>(c.firstPoint) + static_cast<std::size_t>(c.pointCount) <=
                   points.size();
    };
    if (!inRange(mine, a.points()) || !inRange(other, b.points()))
    {
        return false;
    }
    return std::equal(a.points().begin() + mine.firstPoint,
                      a.points().begin() + mine.firstPoint + mine.pointCount,
                      b.points().begin() + other.firstPoint,
                      [](const Engine::Vector2& p, const Engine::Vector2& q) { return p == q; });
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer& renderer, std::filesystem::path spriteFolder,
                         std::filesystem::path fontFolder)
    : _renderer(renderer), _spriteFolder(std::move(spriteFolder)), _texts(renderer, std::move(fontFolder)),
      _layer(renderer)
{
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(&_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::BeginFrame()
{
    ++_drawCount;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&_renderer, &width, &height);
    _outputHeight = static_cast<float>(height);
}

void SdlRenderer::Draw(const Engine::DrawList& list)
{
    BeginFrame();
    const SDL_Color clear = ToSdl(kClearColor);
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(&_renderer);
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
    DrawCommands(list, nullptr);
    EvictUnused();
}

void SdlRenderer::Draw(const Engine::DrawList& list, const std::vector<SDL_Rect>& regions)
{
    BeginFrame();
    _stillDrawn = _drawCount;
    // Each command's box once, not once per region: ChangedRegions made them for this list just before,
    // most of them carried from the list before it.
    if (_boundsDraw != _drawCount - 1 || _boundsHeight != _outputHeight ||
        _bounds.size() != list.commands().size())
    {
        _bounds.clear();
        for (const Engine::DrawCommand& command : list.commands())
        {
            _bounds.push_back(Bounds(list, command));
        }
        _boundsHeight = _outputHeight;
        _fingerprintsKnown = false;
    }
    _boundsDraw = _drawCount;
    const SDL_Color clear = ToSdl(kClearColor);
    const auto& commands = list.commands();
    const bool layered = UpdateLayer(list);
    // A region over most of the output (a popup's dimmer fading over the whole screen) copies only the tiles
    // held and draws the rest itself, tile by tile: tiles made for a fade that soon passes would raise the
    // memory to the whole picture's at each popup.
    _parts.clear();
    for (const SDL_Rect& region : regions)
    {
        if (!layered || 4LL * region.w * region.h < 3LL * _layer.width() * _layer.height())
        {
            _parts.push_back({region, true});
            continue;
        }
        _layer.TilesMeeting(region, _layerTiles);
        for (const int tile : _layerTiles)
        {
            const SDL_Rect box = _layer.TileBox(tile);
            Part part{{}, false};
            SDL_IntersectRect(&region, &box, &part.region);
            _parts.push_back(part);
        }
    }
    for (const auto& [region, make] : _parts)
    {
        SDL_RenderSetClipRect(&_renderer, &region);
        // What lies under an opaque picture covering the whole region (the background) is not drawn.
        std::size_t first = commands.size();
        while (first > 0 && !CoversOpaquely(commands[first - 1], region))
        {
            --first;
        }
        if (layered && (first == 0 || _still[first - 1].inLayer) && CopyFromLayer(list, region, make))
        {
            // Nothing outside the layer drawn before a command in it overlaps that command, so the
            // commands outside it can all be drawn over it.
            SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
            DrawCommands(list, &region, first == 0 ? 0 : first - 1, Among::OutsideLayer);
            continue;
        }
        if (first == 0)
        {
            SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(&_renderer, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderFillRect(&_renderer, &region);
        }
        else
        {
            --first;
        }
        SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
        DrawCommands(list, &region, first);
    }
    SDL_RenderSetClipRect(&_renderer, nullptr);
    EvictUnused();
}

std::size_t SdlRenderer::layerCommandCount() const
{
    return _layerDrawn ? static_cast<std::size_t>(std::count_if(_still.begin(), _still.end(),
                                                                [](const Stillness& s) { return s.inLayer; }))
                       : 0;
}

void SdlRenderer::DropLayer()
{
    _layerDrawn = false;
    _layerRepairs.clear();
    _layerJoins.clear();
    for (Stillness& still : _still)
    {
        still.inLayer = false;
    }
}

bool SdlRenderer::UpdateLayer(const Engine::DrawList& list)
{
    // A command joins the layer once it has stood still a while (a ball played a moment ago stays out),
    // and only when no command outside the layer drawn before it overlaps it: a region can then copy the
    // layer and draw the commands outside it in their order. Joining or leaving draws the layer again only
    // in that command's box, never from scratch.
    const auto& commands = list.commands();
    const bool known = _stillKnown;
    _stillKnown = false;
    if (!_software || !known || _still.size() != commands.size() ||
        SDL_GetRenderTarget(&_renderer) != nullptr)
    {
        DropLayer();
        return false;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&_renderer, &width, &height);
    // The output's own format, so a region is copied from the layer as plain memory.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (const SDL_Surface* output = OutputSurface())
    {
        format = output->format->format;
    }
    else if (SDL_Window* window = SDL_RenderGetWindow(&_renderer))
    {
        if (const Uint32 own = SDL_GetWindowPixelFormat(window); own != SDL_PIXELFORMAT_UNKNOWN)
        {
            format = own;
        }
    }
    if (!_layerDrawn || width != _layer.width() || height != _layer.height() || format != _layer.format())
    {
        DropLayer();
    }
    _outsideBoxes.clear();
    SDL_Rect outside{0, 0, 0, 0}; // around every box outside the layer: most boxes miss it at once
    for (std::size_t i = 0; i < commands.size(); ++i)
    {
        const SDL_Rect& box = _bounds[i];
        Stillness& still = _still[i];
        if (box.w <= 0 || box.h <= 0)
        {
            continue; // draws nothing: neither held nor in the way
        }
        bool blocked = false;
        if (SDL_HasIntersection(&outside, &box) == SDL_TRUE)
        {
            blocked = std::any_of(_outsideBoxes.begin(), _outsideBoxes.end(),
                                  [&box](const SDL_Rect& other)
                                  { return SDL_HasIntersection(&other, &box) == SDL_TRUE; });
        }
        if (blocked)
        {
            // Out of the way again, it waits as if it had changed: a still line that falling balls cross
            // now and then would otherwise leave and join on every pass.
            still = Changed(still);
        }
        const bool wanted = !blocked && (still.inLayer || still.stillDraws >= still.wait);
        if (wanted && !still.inLayer)
        {
            still.inLayer = true;
            still.box = box;
            if (_layerDrawn)
            {
                _layerJoins.push_back(i);
            }
        }
        if (!wanted)
        {
            _outsideBoxes.push_back(box);
            if (outside.w <= 0)
            {
                outside = box;
            }
            else
            {
                SDL_UnionRect(&outside, &box, &outside);
            }
        }
    }
    SortOutJoins();
    if (_layerDrawn && _layerRepairs.empty() && _layerJoins.empty())
    {
        return true;
    }
    if (!_layerDrawn)
    {
        // Drawn from scratch: every tile is drawn again when a region first needs it.
        _layer.Fit(width, height, format);
        _layer.Forget();
        _layerRepairs.clear();
        _layerJoins.clear();
        ++_layerBuilds;
        _layerDrawn = true;
        return true;
    }
    const SDL_Rect output{0, 0, width, height};
    _merger.Merge(_layerRepairs, output);
    // Only the tiles held are drawn again; the others take the change when they are drawn whole.
    for (int tile = 0; tile < _layer.tileCount(); ++tile)
    {
        if (!_layer.Holds(tile))
        {
            continue;
        }
        const SDL_Rect tileBox = _layer.TileBox(tile);
        bool begun = false;
        const auto begin = [&]
        {
            if (!begun)
            {
                begun = true;
                return _layer.Begin(tile);
            }
            return _layer.drawing() == tile;
        };
        for (const SDL_Rect& box : _layerRepairs)
        {
            SDL_Rect part{};
            if (SDL_IntersectRect(&box, &tileBox, &part) == SDL_TRUE && begin())
            {
                DrawLayerBox(list, part);
            }
        }
        // A command that joined on top of everything else in the layer is drawn over what the tile holds.
        for (const std::size_t i : _layerJoins)
        {
            SDL_Rect part{};
            if (SDL_IntersectRect(&_bounds[i], &tileBox, &part) == SDL_TRUE && begin())
            {
                SDL_RenderSetClipRect(&_renderer, &part);
                SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
                DrawCommands(list, &part, i, Among::InLayer);
                _layerPixels += static_cast<long long>(part.w) * part.h;
            }
        }
    }
    _layer.End();
    _layerRepairs.clear();
    _layerJoins.clear();
    return true;
}

void SdlRenderer::DrawLayerBox(const Engine::DrawList& list, const SDL_Rect& box)
{
    const auto& commands = list.commands();
    SDL_RenderSetClipRect(&_renderer, &box);
    std::size_t first = commands.size();
    while (first > 0 && !(_still[first - 1].inLayer && CoversOpaquely(commands[first - 1], box)))
    {
        --first;
    }
    if (first == 0)
    {
        const SDL_Color clear = ToSdl(kClearColor);
        SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(&_renderer, &box);
    }
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
    DrawCommands(list, &box, first == 0 ? 0 : first - 1, Among::InLayer);
    _layerPixels += static_cast<long long>(box.w) * box.h;
}

void SdlRenderer::OutputSize(int& width, int& height) const
{
    if (_layer.drawing() >= 0)
    {
        // SDL gives the target's size: a tile's.
        width = _layer.width();
        height = _layer.height();
        return;
    }
    SDL_GetRendererOutputSize(&_renderer, &width, &height);
}

void SdlRenderer::SortOutJoins()
{
    // A join can be drawn over the layer when nothing in the layer drawn after it overlaps it and no part of
    // the layer drawn again this frame reaches it (that part draws it already); else its box is drawn again.
    const auto overlapsRepair = [this](const SDL_Rect& box)
    {
        return std::any_of(_layerRepairs.begin(), _layerRepairs.end(),
                           [&box](const SDL_Rect& repair)
                           { return SDL_HasIntersection(&repair, &box) == SDL_TRUE; });
    };
    for (std::size_t& i : _layerJoins)
    {
        const SDL_Rect& box = _bounds[i];
        bool covered = false;
        for (std::size_t j = i + 1; j < _still.size() && !covered; ++j)
        {
            covered = _still[j].inLayer && SDL_HasIntersection(&_bounds[j], &box) == SDL_TRUE;
        }
        if (covered)
        {
            _layerRepairs.push_back(box);
            i = kNoJoin;
        }
    }
    // Repairs reach joins and those joins' boxes are repaired in turn, until none reaches another.
    for (bool grew = true; grew;)
    {
        grew = false;
        for (std::size_t& i : _layerJoins)
        {
            if (i != kNoJoin && overlapsRepair(_bounds[i]))
            {
                _layerRepairs.push_back(_bounds[i]);
                i = kNoJoin;
                grew = true;
            }
        }
    }
    std::erase(_layerJoins, kNoJoin);
}

bool SdlRenderer::CoversOpaquely(const Engine::DrawCommand& command, const SDL_Rect& region)
{
    if (!_software || command.kind != Engine::DrawCommand::Kind::Sprite || command.fillAmount < 1.0f ||
        command.sprite == nullptr || command.sprite->empty())
    {
        return false;
    }
    const SDL_Color color = ToSdl(command.color);
    if (color.a != 255)
    {
        return false;
    }
    const SDL_FPoint corners[4] = {ToSdl(command.corners[0]), ToSdl(command.corners[1]),
                                   ToSdl(command.corners[2]), ToSdl(command.corners[3])};
    if (!IsUpright(corners))
    {
        return false;
    }
    // The same box and copy as DrawSprite's.
    const SDL_Rect target{static_cast<int>(std::lround(corners[0].x)),
                          static_cast<int>(std::lround(corners[1].y)),
                          static_cast<int>(std::lround(corners[3].x - corners[0].x)),
                          static_cast<int>(std::lround(corners[0].y - corners[1].y))};
    if (region.x < target.x || region.y < target.y || region.x + region.w > target.x + target.w ||
        region.y + region.h > target.y + target.h)
    {
        return false;
    }
    if (command.clipped)
    {
        const SDL_Rect clip = ClipOf(command);
        if (region.x < clip.x || region.y < clip.y || region.x + region.w > clip.x + clip.w ||
            region.y + region.h > clip.y + clip.h)
        {
            return false;
        }
    }
    const Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    const auto found = _scaled.find(std::make_tuple(*command.sprite, target.w, target.h, rgb));
    if (found == _scaled.end() || !found->second.opaque)
    {
        return false;
    }
    found->second.lastUsed = _drawCount; // it stands for what it covers: kept as if drawn
    return true;
}

void SdlRenderer::DrawCommands(const Engine::DrawList& list, const SDL_Rect* region, std::size_t first,
                               Among among)
{
    const auto& commands = list.commands();
    bool cut = false; // the renderer's clip is a command's own, not the region's
    for (std::size_t i = first; i < commands.size(); ++i)
    {
        const Engine::DrawCommand& command = commands[i];
        if (command.color.a <= 0.0f)
        {
            continue;
        }
        if (among != Among::All && (i < _still.size() && _still[i].inLayer) != (among == Among::InLayer))
        {
            continue;
        }
        if (region != nullptr && SDL_HasIntersection(&_bounds[i], region) == SDL_FALSE)
        {
            continue;
        }
        if (command.clipped)
        {
            SDL_Rect clip = ClipOf(command);
            if (clip.w <= 0 || clip.h <= 0 ||
                (region != nullptr && SDL_IntersectRect(&clip, region, &clip) == SDL_FALSE))
            {
                continue;
            }
            SDL_RenderSetClipRect(&_renderer, &clip);
            cut = true;
        }
        else if (cut)
        {
            SDL_RenderSetClipRect(&_renderer, region);
            cut = false;
        }
        switch (command.kind)
        {
        case Engine::DrawCommand::Kind::Sprite:
            DrawSprite(command);
            break;
        case Engine::DrawCommand::Kind::Text:
            DrawText(command);
            break;
        case Engine::DrawCommand::Kind::Line:
            DrawLine(list, command);
            break;
        }
    }
    if (cut)
    {
        SDL_RenderSetClipRect(&_renderer, region);
    }
}

SDL_Rect SdlRenderer::ClipOf(const Engine::DrawCommand& command) const
{
    const auto pixel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))); };
    const Engine::Rect& clip = command.clip;
    const int x0 = pixel(clip.x);
    const int x1 = pixel(clip.x + clip.width);
    const int y0 = pixel(_outputHeight - (clip.y + clip.height));
    const int y1 = pixel(_outputHeight - clip.y);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect SdlRenderer::Bounds(const Engine::DrawList& list, const Engine::DrawCommand& command)
{
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    const auto add = [&](SDL_FPoint p, float margin)
    {
        left = std::min(left, p.x - margin);
        right = std::max(right, p.x + margin);
        top = std::min(top, p.y - margin);
        bottom = std::max(bottom, p.y + margin);
    };
    if (command.color.a <= 0.0f)
    {
        return {0, 0, 0, 0};
    }
    switch (command.kind)
    {
    case Engine::DrawCommand::Kind::Sprite:
        for (const Engine::Vector2& corner : command.corners)
        {
            add(ToSdl(corner), 1.0f);
        }
        break;
    case Engine::DrawCommand::Kind::Line:
    {
        const auto& points = list.points();
        if (command.pointCount < 1 || command.firstPoint < 0 ||
            static_cast<std::size_t>(command.firstPoint) + static_cast<std::size_t>(command.pointCount) >
                points.size())
        {
            return {0, 0, 0, 0};
        }
        for (int i = command.firstPoint; i < command.firstPoint + command.pointCount; ++i)
        {
            add(ToSdl(points[static_cast<std::size_t>(i)]), command.thickness * 0.5f + 2.0f);
        }
        break;
    }
    case Engine::DrawCommand::Kind::Text:
    {
        TextLayout layout;
        if (!LayOut(command, layout))
        {
            return {0, 0, 0, 0};
        }
        float y = layout.top;
        for (const SdlTextCache::Line& line : layout.block->lines)
        {
            const float w = static_cast<float>(line.width);
            const float h = static_cast<float>(line.height);
            const float x = std::round(layout.left + (layout.width - w) * layout.across);
            add({x, std::round(y)}, 1.0f);
            add({x + w + layout.shadowOffset, std::round(y) + h + layout.shadowOffset}, 1.0f);
            y += layout.step;
        }
        break;
    }
    }
    if (right < left || bottom < top)
    {
        return {0, 0, 0, 0};
    }
    const int x0 = static_cast<int>(std::floor(std::max(left, -1e6f)));
    const int y0 = static_cast<int>(std::floor(std::max(top, -1e6f)));
    const int x1 = static_cast<int>(std::ceil(std::min(right, 1e6f)));
    const int y1 = static_cast<int>(std::ceil(std::min(bottom, 1e6f)));
    const SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
    if (command.clipped)
    {
        // A clipped command changes only the pixels inside its clip.
        const SDL_Rect clip = ClipOf(command);
        SDL_Rect inside{};
        return SDL_IntersectRect(&box, &clip, &inside) == SDL_TRUE ? inside : SDL_Rect{0, 0, 0, 0};
    }
    return box;
}

void SdlRenderer::MatchCommands(const Engine::DrawList& before, const Engine::DrawList& after,
                                bool beforeFingerprinted)
{
    // Commands matched up in order in both lists draw the same; every other command is marked changed,
    // so outside the marked ones' boxes a pixel is drawn by the same commands in the same order. When
    // two differ, the nearest command further on in either list that matches shows what was added or
    // removed (a burst's sparks come and go by the dozen); else both count as changed (a ball that moved).
    constexpr std::size_t kLookAhead = 64;
    _changedBefore.clear();
    _changedNow.clear();
    const std::size_t old = before.commands().size();
    const std::size_t now = after.commands().size();
    // Made on the first difference: most frames change a few commands, and an unchanged list none.
    bool fingerprinted = false;
    const auto fingerprint = [&]
    {
        if (!beforeFingerprinted)
        {
            _fingerprintsBefore.resize(old);
            for (std::size_t k = 0; k < old; ++k)
            {
                _fingerprintsBefore[k] = Fingerprint(before.commands()[k]);
            }
        }
        _fingerprintsNow.resize(now);
        for (std::size_t k = 0; k < now; ++k)
        {
            _fingerprintsNow[k] = Fingerprint(after.commands()[k]);
        }
        fingerprinted = true;
    };
    const auto same = [&](std::size_t i, std::size_t j)
    { return _fingerprintsBefore[i] == _fingerprintsNow[j] && SameCommand(before, i, after, j); };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < old && j < now)
    {
        if (fingerprinted ? same(i, j) : SameCommand(before, i, after, j))
        {
            ++i;
            ++j;
            continue;
        }
        if (!fingerprinted)
        {
            fingerprint();
        }
        bool skipped = false;
        for (std::size_t k = 1; k <= kLookAhead && !skipped; ++k)
        {
            if (j + k < now && same(i, j + k))
            {
                for (std::size_t m = 0; m < k; ++m)
                {
                    _changedNow.push_back(j + m); // added
                }
                j += k;
                skipped = true;
            }
            else if (i + k < old && same(i + k, j))
            {
                for (std::size_t m = 0; m < k; ++m)
                {
                    _changedBefore.push_back(i + m); // gone
                }
                i += k;
                skipped = true;
            }
        }
        if (!skipped)
        {
            _changedBefore.push_back(i++);
            _changedNow.push_back(j++);
        }
    }
    for (; i < old; ++i)
    {
        _changedBefore.push_back(i);
    }
    for (; j < now; ++j)
    {
        _changedNow.push_back(j);
    }
    // Kept for the next frame, when after is the list before; the same list has the same fingerprints.
    if (!fingerprinted && beforeFingerprinted && old == now && _changedBefore.empty() && _changedNow.empty())
    {
        std::swap(_fingerprintsBefore, _fingerprintsNow);
        fingerprinted = true;
    }
    _fingerprintsKnown = fingerprinted;
}

void SdlRenderer::ChangedRegions(const Engine::DrawList& before, const Engine::DrawList& after,
                                 std::vector<SDL_Rect>& regions)
{
    regions.clear();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&_renderer, &width, &height);
    _outputHeight = static_cast<float>(height);
    const SDL_Rect output{0, 0, width, height};
    // The boxes of before were made for it when it was the list after, unless a whole picture was drawn
    // since or the output changed height.
    const bool carried = _boundsDraw == _drawCount && _boundsHeight == _outputHeight &&
                         _bounds.size() == before.commands().size();
    std::swap(_bounds, _boundsBefore);
    std::swap(_fingerprintsNow, _fingerprintsBefore);
    MatchCommands(before, after,
                  carried && _fingerprintsKnown && _fingerprintsBefore.size() == before.commands().size());
    FollowCommands(before, after);
    // A command matched up with one of before has its box; only the changed ones are laid out again.
    const auto& commands = after.commands();
    _bounds.resize(commands.size());
    std::size_t i = 0;
    std::size_t gone = 0;
    std::size_t made = 0;
    for (std::size_t j = 0; j < commands.size(); ++j)
    {
        if (made < _changedNow.size() && _changedNow[made] == j)
        {
            ++made;
            _bounds[j] = Bounds(after, commands[j]);
            continue;
        }
        while (gone < _changedBefore.size() && _changedBefore[gone] == i)
        {
            ++gone;
            ++i;
        }
        _bounds[j] = carried ? _boundsBefore[i] : Bounds(after, commands[j]);
        ++i;
    }
    _boundsDraw = _drawCount;
    _boundsHeight = _outputHeight;
    const auto add = [&](const SDL_Rect& box)
    {
        SDL_Rect shown{};
        if (SDL_IntersectRect(&box, &output, &shown) == SDL_TRUE)
        {
            regions.push_back(shown);
        }
    };
    for (const std::size_t k : _changedBefore)
    {
        add(carried ? _boundsBefore[k] : Bounds(before, before.commands()[k]));
    }
    for (const std::size_t k : _changedNow)
    {
        add(_bounds[k]);
    }
    _merger.Merge(regions, output);
}

SdlRenderer::Stillness SdlRenderer::Changed(const Stillness& was)
{
    Stillness next = was;
    if (was.inLayer)
    {
        _layerRepairs.push_back(was.box);
        if (was.stillDraws < 2 * was.wait)
        {
            // It changed again soon after it joined (the hint pulses the same balls every few seconds): it
            // waits longer before it joins again.
            next.wait = std::min(2 * was.wait, kRememberedDraws);
        }
    }
    if (was.stillDraws > kRememberedDraws)
    {
        next.wait = kSteadyFrames;
    }
    next.stillDraws = 0;
    next.inLayer = false;
    return next;
}

void SdlRenderer::FollowCommands(const Engine::DrawList& before, const Engine::DrawList& after)
{
    const std::size_t old = before.commands().size();
    const std::size_t now = after.commands().size();
    if (_still.size() != old || _stillDrawn != _drawCount)
    {
        // Not the list the layer was kept for (a first frame, or a whole picture drawn since): every
        // command counts as still, and the layer is drawn again from scratch.
        _still.assign(old, Stillness{});
        DropLayer();
    }
    // Commands MatchCommands matched up are the same command; between two matched ones, the changed
    // commands of either list are taken as the same ones in order (a ball that moved).
    _stillNext.resize(now);
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t gone = 0; // in _changedBefore
    std::size_t made = 0; // in _changedNow
    while (i < old || j < now)
    {
        const std::size_t firstGone = i;
        const std::size_t firstMade = j;
        while (gone < _changedBefore.size() && _changedBefore[gone] == i)
        {
            ++gone;
            ++i;
        }
        while (made < _changedNow.size() && _changedNow[made] == j)
        {
            ++made;
            ++j;
        }
        for (std::size_t k = 0; k < std::max(i - firstGone, j - firstMade); ++k)
        {
            if (firstGone + k < i && firstMade + k < j)
            {
                _stillNext[firstMade + k] = Changed(_still[firstGone + k]);
            }
            else if (firstMade + k < j)
            {
                _stillNext[firstMade + k] = Stillness{0, kSteadyFrames, false, {}};
            }
            else if (_still[firstGone + k].inLayer)
            {
                _layerRepairs.push_back(_still[firstGone + k].box);
            }
        }
        if (i < old && j < now)
        {
            _stillNext[j] = _still[i];
            _stillNext[j].stillDraws = std::min(_stillNext[j].stillDraws + 1, kRememberedDraws + 1);
            ++i;
            ++j;
        }
        else if (i < old || j < now)
        {
            // One list ended while the other did not: not a matching MatchCommands makes; nothing is kept.
            _still.assign(now, Stillness{0, kSteadyFrames, false, {}});
            DropLayer();
            _stillKnown = true;
            return;
        }
    }
    std::swap(_still, _stillNext);
    _stillKnown = true;
}

SDL_Color SdlRenderer::ToSdl(Engine::Color color)
{
    const auto channel = [](float v)
    { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void SdlRenderer::DrawSprite(const Engine::DrawCommand& command)
{
    if (command.fillAmount <= 0.0f)
    {
        return;
    }
    SpriteEntry* sprite = command.sprite != nullptr ? Sprite(*command.sprite) : nullptr;
    if (sprite == nullptr || !sprite->found)
    {
        DrawRectangle(command);
        return;
    }
    const SDL_FPoint corners[4] = {ToSdl(command.corners[0]), ToSdl(command.corners[1]),
                                   ToSdl(command.corners[2]), ToSdl(command.corners[3])};
    if (_software && command.fillAmount >= 1.0f && IsUpright(corners))
    {
        const int width = static_cast<int>(std::lround(corners[3].x - corners[0].x));
        const int height = static_cast<int>(std::lround(corners[0].y - corners[1].y));
        const SDL_Color color = ToSdl(command.color);
        bool opaque = false;
        if (SDL_Surface* scaled = ScaledSprite(*command.sprite, *sprite, width, height, color, opaque))
        {
            const SDL_Rect target{static_cast<int>(std::lround(corners[0].x)),
                                  static_cast<int>(std::lround(corners[1].y)), width, height};
            DrawCopy(*scaled, target, color.a, opaque);
            return;
        }
        const SDL_Rect target{static_cast<int>(std::lround(corners[0].x)),
                              static_cast<int>(std::lround(corners[1].y)), width, height};
        if (sprite->bitmap && width == sprite->width && height == sprite->height &&
            IsLargeCopy(width, height) && color.r == 255 && color.g == 255 && color.b == 255 &&
            DrawFromFile(*sprite, *command.sprite, target, color.a))
        {
            return;
        }
    }
    SDL_Texture* texture = SpriteTexture(*sprite, *command.sprite);
    if (texture == nullptr)
    {
        DrawRectangle(command);
        return;
    }
    const SDL_Color color = ToSdl(command.color);
    // An opaque picture drawn in full alpha (the background) is copied, not blended: the same pixels.
    SDL_SetTextureBlendMode(texture,
                            sprite->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    DrawQuad(corners, texture, std::min(command.fillAmount, 1.0f), color);
}

bool SdlRenderer::DrawFromFile(SpriteEntry& sprite, const std::string& name, const SDL_Rect& target,
                               Uint8 alpha)
{
    // Only what the clip (a changed region, or a part of the still layer drawn again) and the output show.
    int outputWidth = 0;
    int outputHeight = 0;
    OutputSize(outputWidth, outputHeight);
    SDL_Rect shown{0, 0, outputWidth, outputHeight};
    if (SDL_RenderIsClipEnabled(&_renderer) == SDL_TRUE)
    {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(&_renderer, &clip);
        if (SDL_IntersectRect(&shown, &clip, &shown) == SDL_FALSE)
        {
            return true;
        }
    }
    SDL_Rect visible{};
    if (SDL_IntersectRect(&shown, &target, &visible) == SDL_FALSE)
    {
        return true;
    }
    const SDL_Rect part{visible.x - target.x, visible.y - target.y, visible.w, visible.h};
    // Into memory kept from draw to draw, not zeroed: a fresh picture of this size would be mapped and
    // faulted in each time. Parts are mostly a still tile's, a few regions' at most; a larger one (a full
    // redraw, a repair over much of the window) is let go again rather than held as megabytes for later.
    constexpr std::size_t kKeptPartPixels = std::size_t{256} * 256;
    const auto count = static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h);
    if (count > _partCapacity)
    {
        _partPixels = std::make_unique_for_overwrite<Uint32[]>(count);
        _partCapacity = count;
    }
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormatFrom(_partPixels.get(), part.w, part.h, 32, part.w * 4,
                                                         SDL_PIXELFORMAT_ARGB8888));
    const bool read = pixels && SdlPictureFile::ReadBitmapPart(_spriteFolder, name, part, *pixels);
    const auto release = [this]
    {
        if (_partCapacity > kKeptPartPixels)
        {
            _partPixels.reset();
            _partCapacity = 0;
        }
    };
    if (!read)
    {
        release();
        return false; // drawn from its texture, which reports a file that cannot be read
    }
    bool opaque = true;
    for (int y = 0; y < pixels->h && opaque; ++y)
    {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * pixels->pitch);
        opaque = std::all_of(row, row + pixels->w, [](Uint32 p) { return (p >> 24) == 0xFFu; });
    }
    sprite.opaque = opaque;
    DrawCopy(*pixels, visible, alpha, opaque);
    pixels.reset();
    release();
    return true;
}

SDL_Surface* SdlRenderer::OutputSurface()
{
    if (!_software || SDL_GetRenderTarget(&_renderer) != nullptr)
    {
        return nullptr;
    }
    SDL_Surface* output = _output;
    if (output == nullptr)
    {
        SDL_Window* window = SDL_RenderGetWindow(&_renderer);
        output = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (output == nullptr || !SdlBlender::CanDrawInto(*output))
    {
        return nullptr;
    }
    // Drawn at the renderer's own pixels only: no viewport offset, no scale.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(&_renderer, &viewport);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(&_renderer, &scaleX, &scaleY);
    if (viewport.x != 0 || viewport.y != 0 || viewport.w != output->w || viewport.h != output->h ||
        scaleX != 1.0f || scaleY != 1.0f)
    {
        return nullptr;
    }
    return output;
}

const SDL_Rect* SdlRenderer::FlushForOwnDrawing(SDL_Rect& clip)
{
    // What SDL holds queued lands first, under what our loops draw.
    SDL_RenderFlush(&_renderer);
    if (SDL_RenderIsClipEnabled(&_renderer) != SDL_TRUE)
    {
        return nullptr;
    }
    SDL_RenderGetClipRect(&_renderer, &clip);
    return &clip;
}

void SdlRenderer::DrawCopy(SDL_Surface& copy, const SDL_Rect& target, Uint8 alpha, bool opaque)
{
    // An opaque picture (the background) is copied, not blended: the same pixels, at memory speed.
    const bool copied = opaque && alpha == 255;
    if (SDL_Surface* output = OutputSurface())
    {
        // Into the window's pixels with our own blend.
        SDL_Rect clipRect{};
        const SDL_Rect* clip = FlushForOwnDrawing(clipRect);
        if (copied)
        {
            // SDL's own copy, which the still layer's pixels come from too.
            SDL_Rect before{};
            SDL_GetClipRect(output, &before);
            SDL_SetClipRect(output, clip);
            SDL_SetSurfaceBlendMode(&copy, SDL_BLENDMODE_NONE);
            SDL_Rect placed = target;
            SDL_BlitSurface(&copy, nullptr, output, &placed);
            SDL_SetClipRect(output, &before);
            return;
        }
        if (SdlBlender::Draw(copy, *output, target, clip, SDL_Color{255, 255, 255, alpha}))
        {
            return;
        }
    }
    if (copied && CopyIntoLayer(copy, target))
    {
        return;
    }
    // Into a texture or another format: through SDL, from a texture made for this copy.
    TexturePtr texture(SDL_CreateTextureFromSurface(&_renderer, &copy));
    if (!texture)
    {
        return;
    }
    SDL_SetTextureBlendMode(texture.get(), copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture.get(), alpha);
    SDL_RenderCopy(&_renderer, texture.get(), nullptr, &target);
}

bool SdlRenderer::CopyIntoLayer(const SDL_Surface& copy, const SDL_Rect& target)
{
    // The background's rows go in as they are: a texture made for each copy would cost its size in memory
    // and SDL's copy between formats goes pixel by pixel.
    SDL_Texture* tile = _layer.drawingTexture();
    if (tile == nullptr || SDL_GetRenderTarget(&_renderer) != tile || copy.format->BytesPerPixel != 4)
    {
        return false;
    }
    const Uint32 from = copy.format->format;
    // An opaque ARGB pixel in an XRGB layer: its colour bits, the unused top byte cleared as SDL's copy does.
    const bool dropAlpha = from == SDL_PIXELFORMAT_ARGB8888 && _layer.format() == SDL_PIXELFORMAT_RGB888;
    if (from != _layer.format() && !dropAlpha)
    {
        return false;
    }
    SDL_Rect clipRect{};
    const SDL_Rect* clip = FlushForOwnDrawing(clipRect);
    SDL_Rect shown{0, 0, _layer.width(), _layer.height()};
    if (clip != nullptr && SDL_IntersectRect(&shown, clip, &shown) == SDL_FALSE)
    {
        return true;
    }
    SDL_Rect visible{};
    if (SDL_IntersectRect(&shown, &target, &visible) == SDL_FALSE)
    {
        return true;
    }
    const auto* source = static_cast<const Uint8*>(copy.pixels) +
                         static_cast<std::ptrdiff_t>(visible.y - target.y) * copy.pitch +
                         static_cast<std::ptrdiff_t>(visible.x - target.x) * 4;
    return _layer.CopyRows(visible, source, copy.pitch, dropAlpha);
}

bool SdlRenderer::CopyFromLayer(const Engine::DrawList& list, const SDL_Rect& region, bool make)
{
    SDL_RenderFlush(&_renderer); // an earlier region's commands may reach into this one
    // A tile let go, or not drawn since the layer was drawn from scratch, is drawn whole, as a repair of its
    // box would draw it.
    _layer.TilesMeeting(region, _layerTiles);
    for (const int tile : _layerTiles)
    {
        if (_layer.Holds(tile))
        {
            continue;
        }
        if (!make || !_layer.Begin(tile))
        {
            return false;
        }
        DrawLayerBox(list, _layer.TileBox(tile));
        _layer.SetHolds(tile, true);
    }
    _layer.End();
    // SDL's copy between surfaces moves eight bytes at a time; reading the tiles into the window's pixels
    // is a plain memcpy per row, several times faster.
    if (SDL_Surface* output = OutputSurface(); output != nullptr && output->format->format == _layer.format())
    {
        auto* pixels = static_cast<Uint8*>(output->pixels) +
                       static_cast<std::ptrdiff_t>(region.y) * output->pitch +
                       static_cast<std::ptrdiff_t>(region.x) * 4;
        if (_layer.ReadInto(region, pixels, output->pitch, _drawCount))
        {
            return true;
        }
    }
    return _layer.CopyOnto(region, _drawCount);
}

SDL_Surface* SdlRenderer::ScaledSprite(const std::string& name, SpriteEntry& sprite, int width, int height,
                                       SDL_Color tint, bool& opaque)
{
    // Whole-screen sprites and tiny ones are not worth a copy.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > 4'000'000LL)
    {
        return nullptr;
    }
    const Uint32 rgb = (Uint32{tint.r} << 16) | (Uint32{tint.g} << 8) | tint.b;
    const auto key = std::make_tuple(name, width, height, rgb);
    if (const auto found = _scaled.find(key); found != _scaled.end())
    {
        found->second.lastUsed = _drawCount;
        opaque = found->second.opaque;
        return found->second.pixels.get();
    }
    // Checked before the pixels are asked for: a large picture's were let go once it had its texture.
    if (sprite.width == width && sprite.height == height && rgb == 0xFFFFFFu)
    {
        return nullptr;
    }
    SDL_Surface* pixels = SpritePixels(sprite, name);
    if (pixels == nullptr)
    {
        return nullptr;
    }
    SDL_Surface& source = *pixels;
    // Copies are made by the dozen while sizes animate (bursts, a ball shrinking): memory SDL would zero
    // first is filled by the scaling anyway.
    auto memory = std::make_unique_for_overwrite<Uint32[]>(static_cast<std::size_t>(width) *
                                                           static_cast<std::size_t>(height));
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormatFrom(memory.get(), width, height, 32, width * 4,
                                                       source.format->format));
    if (!copy || SDL_SoftStretchLinear(&source, nullptr, copy.get(), nullptr) != 0)
    {
        return nullptr;
    }
    if (copy->format->format != SDL_PIXELFORMAT_ARGB8888)
    {
        copy.reset(SDL_ConvertSurfaceFormat(copy.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        memory.reset(); // the converted copy has memory of its own
        if (!copy)
        {
            return nullptr;
        }
    }
    if (rgb != 0xFFFFFFu)
    {
        // The tint baked in, as colour modulation would give it: blending without modulation takes
        // the fast path, several times quicker than modulating each pixel every frame.
        // Each channel's 256 values worked out once per copy, not three divisions per pixel.
        std::array<Uint32, 256> red{};
        std::array<Uint32, 256> green{};
        std::array<Uint32, 256> blue{};
        for (Uint32 v = 0; v < 256; ++v)
        {
            red[v] = ((v * tint.r) / 255u) << 16;
            green[v] = ((v * tint.g) / 255u) << 8;
            blue[v] = (v * tint.b) / 255u;
        }
        auto* pixels = static_cast<Uint32*>(copy->pixels);
        const int stride = copy->pitch / 4;
        for (int y = 0; y < height; ++y)
        {
            Uint32* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            for (int x = 0; x < width; ++x)
            {
                const Uint32 p = row[x];
                row[x] =
                    (p & 0xFF000000u) | red[(p >> 16) & 0xFFu] | green[(p >> 8) & 0xFFu] | blue[p & 0xFFu];
            }
        }
    }
    ReleaseLargePixels(sprite);
    opaque = true;
    for (int y = 0; y < height && opaque; ++y)
    {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(copy->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * copy->pitch);
        opaque = std::all_of(row, row + width, [](Uint32 p) { return (p >> 24) == 0xFFu; });
    }
    SDL_Surface* made = copy.get();
    _scaled.emplace(key, ScaledCopy{std::move(memory), std::move(copy), _drawCount, opaque});
    (IsLargeCopy(width, height) ? _largeCopyPixels : _scaledPixels) += static_cast<long long>(width) * height;
    return made;
}

void SdlRenderer::DrawRectangle(const Engine::DrawCommand& command)
{
    const SDL_FPoint corners[4] = {ToSdl(command.corners[0]), ToSdl(command.corners[1]),
                                   ToSdl(command.corners[2]), ToSdl(command.corners[3])};
    const float fill = std::clamp(command.fillAmount, 0.0f, 1.0f);
    if (command.cornerRadius > 0.0f && IsUpright(corners))
    {
        const SDL_FRect rect{corners[0].x, corners[1].y, (corners[3].x - corners[0].x) * fill,
                             corners[0].y - corners[1].y};
        DrawRoundedRectangle(rect, command.cornerRadius, ToSdl(command.color));
        return;
    }
    DrawQuad(corners, nullptr, fill, ToSdl(command.color));
}

void SdlRenderer::DrawRoundedRectangle(const SDL_FRect& rect, float radius, SDL_Color color)
{
    // The pieces share pixel edges rounded once: SDL cuts each float rectangle's position and size
    // down on its own, which at a scaled window left a column of background between two pieces.
    const SDL_Rect box = PixelRect(rect);
    if (box.w <= 0 || box.h <= 0)
    {
        return;
    }
    const int r =
        std::min({static_cast<int>(std::lround(radius)), box.w / 2, box.h / 2, kMaxDiscDiameter / 2});
    SDL_Texture* disc = r < 1 ? nullptr : _software ? TintedDisc(2 * r, color) : Disc(2 * r);
    if (disc == nullptr)
    {
        FillBox(box, color);
        return;
    }
    // A cross of three rectangles and a quarter disc in each corner; the pieces do not overlap,
    // so a translucent panel has an even alpha.
    const SDL_Rect middle{box.x + r, box.y, box.w - 2 * r, box.h};
    const SDL_Rect left{box.x, box.y + r, r, box.h - 2 * r};
    const SDL_Rect right{box.x + box.w - r, box.y + r, r, box.h - 2 * r};
    for (const SDL_Rect& piece : {middle, left, right})
    {
        if (piece.w > 0 && piece.h > 0)
        {
            FillBox(piece, color);
        }
    }
    if (!_software)
    {
        SDL_SetTextureColorMod(disc, color.r, color.g, color.b);
    }
    SDL_SetTextureAlphaMod(disc, color.a);
    const SDL_Rect sources[4] = {{0, 0, r, r}, {r, 0, r, r}, {r, r, r, r}, {0, r, r, r}};
    const SDL_Rect targets[4] = {{box.x, box.y, r, r},
                                 {box.x + box.w - r, box.y, r, r},
                                 {box.x + box.w - r, box.y + box.h - r, r, r},
                                 {box.x, box.y + box.h - r, r, r}};
    for (int i = 0; i < 4; ++i)
    {
        SDL_RenderCopy(&_renderer, disc, &sources[i], &targets[i]);
    }
}

void SdlRenderer::FillBox(const SDL_Rect& box, SDL_Color color)
{
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(&_renderer, &mode);
    if (mode == SDL_BLENDMODE_BLEND)
    {
        if (SDL_Surface* output = OutputSurface())
        {
            // Into the window's pixels with our own loop.
            SDL_Rect clipRect{};
            if (SdlBlender::Fill(*output, box, FlushForOwnDrawing(clipRect), color))
            {
                return;
            }
        }
    }
    SDL_SetRenderDrawColor(&_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(&_renderer, &box);
}

SDL_Rect SdlRenderer::PixelRect(const SDL_FRect& rect)
{
    const auto edge = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))); };
    const int x0 = edge(rect.x);
    const int y0 = edge(rect.y);
    return {x0, y0, edge(rect.x + rect.w) - x0, edge(rect.y + rect.h) - y0};
}

void SdlRenderer::DrawQuad(const SDL_FPoint (&c)[4], SDL_Texture* texture, float fill, SDL_Color color)
{
    if (IsUpright(c))
    {
        const SDL_FRect target{c[0].x, c[1].y, (c[3].x - c[0].x) * fill, c[0].y - c[1].y};
        if (texture == nullptr)
        {
            // Rounded edges, as the rounded rectangle's: neighbouring rectangles meet without a gap.
            const SDL_Rect box = PixelRect(target);
            if (box.w > 0 && box.h > 0)
            {
                FillBox(box, color);
            }
            return;
        }
        int w = 0;
        int h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * fill))),
                              h};
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyF(&_renderer, texture, fill < 1.0f ? &source : nullptr, &target);
        return;
    }
    // Rotated or mirrored: two textured triangles; the tint rides on the vertices.
    const SDL_FPoint bottomRight = Lerp(c[0], c[3], fill);
    const SDL_FPoint topRight = Lerp(c[1], c[2], fill);
    const SDL_Vertex vertices[4] = {Vertex(c[0], color, {0.0f, 1.0f}), Vertex(c[1], color, {0.0f, 0.0f}),
                                    Vertex(topRight, color, {fill, 0.0f}),
                                    Vertex(bottomRight, color, {fill, 1.0f})};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (texture != nullptr)
    {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(&_renderer, texture, vertices, 4, indices, 6);
}

void SdlRenderer::DrawDisc(SDL_FPoint centre, float radius, SDL_Color color)
{
    const int diameter = std::clamp(static_cast<int>(std::ceil(radius * 2.0f)), 1, kMaxDiscDiameter);
    SDL_Texture* disc = _software ? TintedDisc(diameter, color) : Disc(diameter);
    if (disc == nullptr)
    {
        return;
    }
    if (!_software)
    {
        SDL_SetTextureColorMod(disc, color.r, color.g, color.b);
    }
    SDL_SetTextureAlphaMod(disc, color.a);
    const SDL_FRect target{centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f};
    SDL_RenderCopyF(&_renderer, disc, nullptr, &target);
}

void SdlRenderer::DrawLine(const Engine::DrawList& list, const Engine::DrawCommand& command)
{
    const auto& points = list.points();
    if (command.pointCount < 1 || command.firstPoint < 0 ||
        static_cast<std::size_t>(command.firstPoint) + static_cast<std::size_t>(command.pointCount) >
            points.size())
    {
        return;
    }
    const float radius = command.thickness * 0.5f;
    if (radius <= 0.0f)
    {
        return;
    }
    const SDL_Color color = ToSdl(command.color);
    if (color.a == 255 || !DrawTranslucentLine(list, command, radius, color))
    {
        DrawLineShape(list, command, radius, color, {0.0f, 0.0f});
    }
}

bool SdlRenderer::DrawTranslucentLine(const Engine::DrawList& list, const Engine::DrawCommand& command,
                                      float radius, SDL_Color color)
{
    // The bands and the join discs overlap; blended one by one, each overlap would show darker than the
    // rest. The line is drawn opaque into a layer of its own instead, and the layer is blended once.
    if (SDL_RenderTargetSupported(&_renderer) == SDL_FALSE)
    {
        return false;
    }
    const auto& points = list.points();
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    for (int i = command.firstPoint; i < command.firstPoint + command.pointCount; ++i)
    {
        const SDL_FPoint p = ToSdl(points[static_cast<std::size_t>(i)]);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    int outputWidth = 0;
    int outputHeight = 0;
    OutputSize(outputWidth, outputHeight);
    const float margin = radius + 2.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(left - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top - margin)));
    const int x1 = std::min(outputWidth, static_cast<int>(std::ceil(right + margin)));
    const int y1 = std::min(outputHeight, static_cast<int>(std::ceil(bottom + margin)));
    if (x1 <= x0 || y1 <= y0)
    {
        return true;
    }
    const int width = x1 - x0;
    const int height = y1 - y0;
    // As large as this line, in steps so that a line followed by the finger is not made again at each
    // pixel it grows; made again smaller for a line much smaller than it (a new chain), and let go once no
    // see-through line was drawn for a while (EvictUnused): the whole board's line takes megabytes.
    const auto stepped = [](int size, int most)
    { return std::min((size + 63) / 64 * 64, std::max(size, most)); };
    const long long needed = static_cast<long long>(width) * height;
    if (!_lineLayer || _lineLayerWidth < width || _lineLayerHeight < height ||
        4 * needed < static_cast<long long>(_lineLayerWidth) * _lineLayerHeight)
    {
        _lineLayer.reset(SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           stepped(width, outputWidth), stepped(height, outputHeight)));
        if (!_lineLayer)
        {
            _lineLayerWidth = 0;
            _lineLayerHeight = 0;
            return false;
        }
        SDL_QueryTexture(_lineLayer.get(), nullptr, nullptr, &_lineLayerWidth, &_lineLayerHeight);
        SDL_SetTextureBlendMode(_lineLayer.get(), SDL_BLENDMODE_BLEND);
    }
    _lineLayerDrawn = _drawCount;
    SDL_Texture* previous = SDL_GetRenderTarget(&_renderer);
    // A change of target drops the clip and the viewport when it goes back to a texture (a tile of the
    // still picture): kept here.
    SDL_Rect clipBefore{};
    SDL_RenderGetClipRect(&_renderer, &clipBefore);
    const bool clippedBefore = SDL_RenderIsClipEnabled(&_renderer) == SDL_TRUE;
    if (SDL_SetRenderTarget(&_renderer, _lineLayer.get()) != 0)
    {
        return false;
    }
    // Cleared to the line's own colour at zero alpha, so the soft edges blend to that colour, not to black.
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&_renderer, color.r, color.g, color.b, 0);
    const SDL_Rect used{0, 0, width, height};
    SDL_RenderFillRect(&_renderer, &used);
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
    SDL_Color opaque = color;
    opaque.a = 255;
    DrawLineShape(list, command, radius, opaque, {static_cast<float>(-x0), static_cast<float>(-y0)});
    SDL_SetRenderTarget(&_renderer, previous);
    if (previous != nullptr && previous == _layer.drawingTexture())
    {
        _layer.Reoffset();
    }
    SDL_RenderSetClipRect(&_renderer, clippedBefore ? &clipBefore : nullptr);

    SDL_SetTextureAlphaMod(_lineLayer.get(), color.a);
    const SDL_Rect target{x0, y0, width, height};
    SDL_RenderCopy(&_renderer, _lineLayer.get(), &used, &target);
    return true;
}

void SdlRenderer::DrawLineShape(const Engine::DrawList& list, const Engine::DrawCommand& command,
                                float radius, SDL_Color color, SDL_FPoint offset)
{
    const auto& points = list.points();
    const auto at = [&](int i)
    {
        const SDL_FPoint p = ToSdl(points[static_cast<std::size_t>(i)]);
        return SDL_FPoint{p.x + offset.x, p.y + offset.y};
    };
    SDL_Color edge = color;
    edge.a = 0;
    // Each segment is a band of three strips across: a one-pixel fade on either side gives
    // smooth edges without multisampling.
    _vertices.clear();
    _indices.clear();
    const float inner = std::max(radius - 0.5f, 0.0f);
    const float outer = radius + 0.5f;
    for (int i = command.firstPoint; i + 1 < command.firstPoint + command.pointCount; ++i)
    {
        const SDL_FPoint a = at(i);
        const SDL_FPoint b = at(i + 1);
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length < 1e-3f)
        {
            continue;
        }
        const float nx = -dy / length;
        const float ny = dx / length;
        const float offsets[4] = {outer, inner, -inner, -outer};
        const int base = static_cast<int>(_vertices.size());
        for (const SDL_FPoint p : {a, b})
        {
            for (int k = 0; k < 4; ++k)
            {
                const SDL_FPoint v{p.x + nx * offsets[k], p.y + ny * offsets[k]};
                _vertices.push_back(Vertex(v, (k == 0 || k == 3) ? edge : color));
            }
        }
        for (int k = 0; k < 3; ++k)
        {
            const int a0 = base + k;
            const int a1 = base + k + 1;
            const int b0 = base + 4 + k;
            const int b1 = base + 4 + k + 1;
            _indices.insert(_indices.end(), {a0, a1, b1, a0, b1, b0});
        }
    }
    if (!_indices.empty())
    {
        SDL_RenderGeometry(&_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
    }
    // Round joins and caps.
    for (int i = command.firstPoint; i < command.firstPoint + command.pointCount; ++i)
    {
        DrawDisc(at(i), radius, color);
    }
}

bool SdlRenderer::LayOut(const Engine::DrawCommand& command, TextLayout& layout)
{
    if (command.text == nullptr || command.text->empty() || command.font == nullptr)
    {
        return false;
    }
    const int size = std::clamp(static_cast<int>(std::lround(command.fontSize)), 0, 1000);
    if (size < 1)
    {
        return false;
    }
    float left = command.corners[0].x;
    float right = left;
    float bottomWorld = command.corners[0].y;
    float topWorld = bottomWorld;
    for (const Engine::Vector2& corner : command.corners)
    {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottomWorld = std::min(bottomWorld, corner.y);
        topWorld = std::max(topWorld, corner.y);
    }
    const float top = _outputHeight - topWorld;
    const float height = topWorld - bottomWorld;
    const float width = right - left;

    const float shadowOffset = command.shadow ? std::max(1.0f, static_cast<float>(size) * 0.05f) : 0.0f;
    SdlTextCache::Look look;
    const SDL_Color color = ToSdl(command.color);
    if (_software && (!command.shadow || color.a == 255))
    {
        // In its colour and with its shadow composed in: one plain blend. SDL's software copy put the
        // shadow's copy at the whole pixels of its offset, as this does. A fading text keeps its two
        // copies: its shadow shows through the faded letters, which one faded copy would not show.
        look.color = color;
        look.shadow = static_cast<int>(shadowOffset);
    }
    const SdlTextCache::Block* block =
        _texts.Get(*command.font, size, width, *command.text, _drawCount, look);
    if (block == nullptr || block->lines.empty())
    {
        return false;
    }
    const float step = static_cast<float>(block->lineSkip) * command.lineSpacing;
    const float total =
        step * static_cast<float>(block->lines.size() - 1) + static_cast<float>(block->fontHeight);
    float y = top + (height - total) * 0.5f;
    float across = 0.5f;
    switch (command.alignment)
    {
    case Engine::TextAlignment::TopLeft:
    case Engine::TextAlignment::Top:
    case Engine::TextAlignment::TopRight:
        y = top;
        break;
    case Engine::TextAlignment::BottomLeft:
    case Engine::TextAlignment::Bottom:
    case Engine::TextAlignment::BottomRight:
        y = top + height - total;
        break;
    default:
        break;
    }
    switch (command.alignment)
    {
    case Engine::TextAlignment::TopLeft:
    case Engine::TextAlignment::Left:
    case Engine::TextAlignment::BottomLeft:
        across = 0.0f;
        break;
    case Engine::TextAlignment::TopRight:
    case Engine::TextAlignment::Right:
    case Engine::TextAlignment::BottomRight:
        across = 1.0f;
        break;
    default:
        break;
    }
    layout.block = block;
    layout.left = left;
    layout.width = width;
    layout.top = y;
    layout.step = step;
    layout.across = across;
    layout.shadowOffset = shadowOffset;
    return true;
}

void SdlRenderer::DrawText(const Engine::DrawCommand& command)
{
    TextLayout layout;
    if (!LayOut(command, layout))
    {
        return;
    }
    const SDL_Color color = ToSdl(command.color);
    float y = layout.top;
    for (const SdlTextCache::Line& line : layout.block->lines)
    {
        if (line.drawable())
        {
            const float w = static_cast<float>(line.width);
            const float h = static_cast<float>(line.height);
            const SDL_FRect target{std::round(layout.left + (layout.width - w) * layout.across),
                                   std::round(y), w, h};
            if (line.shadow > 0 || (_software && !command.shadow))
            {
                // The colour and the shadow are in the line already.
                const SDL_FRect drawn{target.x, target.y, w + static_cast<float>(line.shadow),
                                      h + static_cast<float>(line.shadow)};
                DrawTextLine(line, drawn, SDL_Color{255, 255, 255, color.a});
                y += layout.step;
                continue;
            }
            if (command.shadow)
            {
                const SDL_FRect below{target.x + layout.shadowOffset, target.y + layout.shadowOffset, w, h};
                DrawTextLine(line, below,
                             SDL_Color{0, 0, 0, static_cast<Uint8>(color.a * SdlTextCache::kShadowAlpha)});
            }
            DrawTextLine(line, target, color);
        }
        y += layout.step;
    }
}

void SdlRenderer::DrawTextLine(const SdlTextCache::Line& line, const SDL_FRect& target, SDL_Color modulation)
{
    if (line.texture)
    {
        SDL_SetTextureColorMod(line.texture.get(), modulation.r, modulation.g, modulation.b);
        SDL_SetTextureAlphaMod(line.texture.get(), modulation.a);
        SDL_RenderCopyF(&_renderer, line.texture.get(), nullptr, &target);
        return;
    }
    if (!line.drawable())
    {
        return;
    }
    // At whole pixels cut toward zero, where SDL's software renderer puts a copy at its own size.
    const SDL_Rect placed{static_cast<int>(target.x), static_cast<int>(target.y), line.pixelWidth(),
                          line.pixelHeight()};
    if (SDL_Surface* output = OutputSurface(); output != nullptr && SdlBlender::CanDrawInto(*output))
    {
        // Into the window's pixels with our own blend, a row read back from the line at a time.
        SDL_Rect clipRect{};
        const SDL_Rect* clip = FlushForOwnDrawing(clipRect);
        const SDL_Rect whole{0, 0, output->w, output->h};
        SDL_Rect area{};
        if (SDL_IntersectRect(&placed, &whole, &area) == SDL_FALSE ||
            (clip != nullptr && SDL_IntersectRect(&area, clip, &area) == SDL_FALSE))
        {
            return;
        }
        const bool plain =
            modulation.r == 255 && modulation.g == 255 && modulation.b == 255 && modulation.a == 255;
        const bool destinationAlpha = output->format->format == SDL_PIXELFORMAT_ARGB8888;
        _textRow.resize(static_cast<std::size_t>(area.w));
        for (int y = area.y; y < area.y + area.h; ++y)
        {
            line.Row(y - placed.y, area.x - placed.x, area.w, _textRow.data());
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(output->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * output->pitch) +
                        area.x;
            if (plain)
            {
                SdlBlender::BlendRow(_textRow.data(), row, area.w);
            }
            else
            {
                SdlBlender::BlendModulatedRow(_textRow.data(), row, area.w, modulation, destinationAlpha);
            }
        }
        return;
    }
    // Into a texture (the still layer) or another format: through SDL, from a texture made for this draw.
    const SurfacePtr pixels = line.Pixels();
    if (!pixels)
    {
        return;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(&_renderer, pixels.get()));
    if (!texture)
    {
        return;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture.get(), modulation.r, modulation.g, modulation.b);
    SDL_SetTextureAlphaMod(texture.get(), modulation.a);
    SDL_RenderCopy(&_renderer, texture.get(), nullptr, &placed);
}

SDL_Texture* SdlRenderer::Disc(int diameter)
{
    TexturePtr& cached = _discs[diameter];
    if (!cached)
    {
        cached = MakeDisc(_renderer, diameter);
    }
    return cached.get();
}

SDL_Texture* SdlRenderer::TintedDisc(int diameter, SDL_Color color)
{
    const Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    const auto key = std::make_pair(diameter, rgb);
    if (const auto found = _tintedDiscs.find(key); found != _tintedDiscs.end())
    {
        return found->second.get();
    }
    // The line's joins come in a few colours and sizes; a board's worth at most, else they start again.
    constexpr std::size_t kMostTinted = 64;
    if (_tintedDiscs.size() >= kMostTinted)
    {
        _tintedDiscs.clear();
    }
    TexturePtr disc = MakeDisc(_renderer, diameter, rgb);
    SDL_Texture* made = disc.get();
    _tintedDiscs.emplace(key, std::move(disc));
    return made;
}

SdlRenderer::SpriteEntry* SdlRenderer::Sprite(const std::string& name)
{
    if (name.empty())
    {
        return nullptr;
    }
    const auto found = _sprites.find(name);
    if (found != _sprites.end())
    {
        return &found->second;
    }
    SpriteEntry& sprite = _sprites[name];
    // Sprite names come from data files too: only a file inside the sprite folder may be read.
    if (!Engine::FileSystem::IsPlainFileName(name))
    {
        Engine::Log::Error("Sprite \"{0}\" is not a file name in {1}: drawn as a plain rectangle", name,
                           _spriteFolder.string());
        return &sprite;
    }
    if (_software && SdlPictureFile::BitmapSize(_spriteFolder, name, sprite.width, sprite.height))
    {
        // Read when first drawn: straight into a texture at its own size, or as pixels to scale from.
        sprite.found = true;
        sprite.bitmap = true;
        return &sprite;
    }
    std::filesystem::path path;
    if (SurfacePtr surface = SdlPictureFile::Load(_spriteFolder, name, path))
    {
        sprite.width = surface->w;
        sprite.height = surface->h;
        sprite.opaque = SdlPictureFile::IsOpaque(*surface);
        if (_software)
        {
            // Copies at the drawn sizes are made from these pixels; a texture only if it is drawn as it is.
            sprite.pixels = WithFourChannels(std::move(surface));
            sprite.found = sprite.pixels != nullptr;
        }
        else
        {
            sprite.texture.reset(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
            if (sprite.texture)
            {
                SDL_SetTextureBlendMode(sprite.texture.get(), SDL_BLENDMODE_BLEND);
            }
            sprite.found = sprite.texture != nullptr;
        }
    }
    if (!sprite.found)
    {
        Engine::Log::Error("Sprite \"{0}\" could not be loaded from {1}: drawn as a plain rectangle", name,
                           path.string());
    }
    return &sprite;
}

SDL_Surface* SdlRenderer::SpritePixels(SpriteEntry& sprite, const std::string& name)
{
    if (!sprite.pixels && sprite.found && _software)
    {
        std::filesystem::path path;
        sprite.pixels = WithFourChannels(SdlPictureFile::Load(_spriteFolder, name, path));
        if (sprite.pixels)
        {
            sprite.opaque = SdlPictureFile::IsOpaque(*sprite.pixels);
        }
    }
    sprite.pixelsUsed = _drawCount;
    return sprite.pixels.get();
}

SDL_Texture* SdlRenderer::SpriteTexture(SpriteEntry& sprite, const std::string& name)
{
    if (!sprite.texture && sprite.found && _software && !sprite.pixels)
    {
        // A bitmap goes from its file into the texture: no picture in between to fill, copy and free.
        bool opaque = false;
        if ((sprite.texture = SdlPictureFile::LoadTexture(_renderer, _spriteFolder, name, opaque)))
        {
            sprite.opaque = opaque;
            SDL_SetTextureBlendMode(sprite.texture.get(), SDL_BLENDMODE_BLEND);
        }
    }
    if (!sprite.texture && sprite.found)
    {
        if (SDL_Surface* pixels = SpritePixels(sprite, name))
        {
            sprite.texture.reset(SDL_CreateTextureFromSurface(&_renderer, pixels));
            if (sprite.texture)
            {
                SDL_SetTextureBlendMode(sprite.texture.get(), SDL_BLENDMODE_BLEND);
            }
            ReleaseLargePixels(sprite);
        }
        else if (!sprite.texture)
        {
            sprite.found = false; // drawn as a plain rectangle from now on, reported once
            Engine::Log::Error("Sprite \"{0}\" could not be read from {1}: drawn as a plain rectangle", name,
                               _spriteFolder.string());
        }
    }
    return sprite.texture.get();
}

void SdlRenderer::ReleaseLargePixels(SpriteEntry& sprite)
{
    // A few balls' worth is kept: small sprites are scaled to new sizes all the time.
    if (sprite.pixels && IsLargeCopy(sprite.pixels->w, sprite.pixels->h))
    {
        sprite.pixels.reset();
    }
}

bool SdlRenderer::holdsPicture(const std::string& name) const
{
    const auto found = _sprites.find(name);
    return found != _sprites.end() && found->second.texture != nullptr;
}

void SdlRenderer::EvictUnused()
{
    // A pulsing sprite goes through the same few sizes again and again: its copies are kept a few
    // seconds of frames, within a memory budget, so each size is scaled once.
    constexpr long long kKeptDraws = 600;
    const auto drop = [this](auto it)
    {
        const SDL_Surface& copy = *it->second.pixels;
        (IsLargeCopy(copy.w, copy.h) ? _largeCopyPixels : _scaledPixels) -=
            static_cast<long long>(copy.w) * copy.h;
        return _scaled.erase(it);
    };
    for (auto it = _scaled.begin(); it != _scaled.end();)
    {
        it = _drawCount - it->second.lastUsed > kKeptDraws ? drop(it) : std::next(it);
    }
    // Least recently drawn first, each kind within its budget: one whole-window picture for the large
    // (more would only hold sizes gone by), a board's balls and a blast's bursts for the small.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&_renderer, &width, &height);
    const auto shrink = [&](bool large, const long long& held, long long most)
    {
        while (held > most)
        {
            auto oldest = _scaled.end();
            for (auto it = _scaled.begin(); it != _scaled.end(); ++it)
            {
                if (IsLargeCopy(it->second.pixels->w, it->second.pixels->h) == large &&
                    (oldest == _scaled.end() || it->second.lastUsed < oldest->second.lastUsed))
                {
                    oldest = it;
                }
            }
            if (oldest == _scaled.end() || oldest->second.lastUsed == _drawCount)
            {
                break; // all in this picture
            }
            drop(oldest);
        }
    };
    shrink(true, _largeCopyPixels, static_cast<long long>(width) * height);
    shrink(false, _scaledPixels, kSmallCopyPixels);
    // A sprite's own pixels are needed only to make a copy at a new size or tint: once its copies are made
    // (a popup's pictures, the balls at the board's size), they are read again from the file if ever needed.
    if (_drawCount % 60 == 0)
    {
        for (auto& [name, sprite] : _sprites)
        {
            if (sprite.pixels && _drawCount - sprite.pixelsUsed > kKeptDraws)
            {
                _freedBytes += static_cast<long long>(sprite.pixels->pitch) * sprite.pixels->h;
                sprite.pixels.reset();
            }
        }
    }
    _freedBytes += _layer.LetGoUnread(_drawCount);
    if (_lineLayer && _drawCount - _lineLayerDrawn > kLineLayerDraws)
    {
        _freedBytes += 4LL * _lineLayerWidth * _lineLayerHeight;
        _lineLayer.reset();
        _lineLayerWidth = 0;
        _lineLayerHeight = 0;
    }
    _texts.EvictUnused(_drawCount);
    if (_freedBytes >= kTrimmedBytes || _drawCount % kTrimDraws == 0)
    {
        // Tiles, copies and texts sit in the heap, below the size glibc maps on its own, and their pages go
        // back to the system only when asked: asked here, so that the memory follows what is held within
        // half a second of play instead of keeping the holes until the window's trim every few seconds.
        _freedBytes = 0;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
}

} // namespace Platform
