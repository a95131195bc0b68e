/*
 * Blends ARGB pixels and solid colours into 32-bit surfaces with the rounding of SDL's software
 * drawing. Draw and Fill check the format, clip the rectangle and then work row by row through
 * BlendRow, BlendModulatedRow or FillRow. Each row function takes four pixels at a time where SSE2
 * is compiled in and finishes the rest one by one, so the vector and single-pixel formulas must
 * give the same result for the same pixel. Nothing is kept between calls.
 */
#include "platform/sdl/SdlBlender.h"

#include <algorithm>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Platform
{

namespace
{

// floor(x / 255) for x up to 255 * 255, as SDL's divisions give it.
constexpr Uint32 Div255(Uint32 x)
{
    // 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and the largest product, 65025, gives 65280
    // >> 8 = 255.
    return (x + 1u + (x >> 8)) >> 8;
}

Uint32 BlendPixel(Uint32 s, Uint32 d)
{
    const Uint32 a = s >> 24;
    Uint32 blended = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        // With alpha 128, a channel of 200 over 100 becomes (25600 >> 8) + (12700 >> 8) = 100 + 49
        // = 149. The alpha channel is weighed by 255 instead, so that it is not multiplied by
        // itself.
        const Uint32 weight = shift == 24 ? 255u : a;
        blended |= ((((s >> shift) & 0xFFu) * weight >> 8) + (((d >> shift) & 0xFFu) * (255u - a) >> 8))
                   << shift;
    }
    // The shift by 8 loses a little even at the ends (255 * 255 >> 8 is 254), so clear and opaque
    // pixels are chosen outright.
    return a == 0 ? d : a == 255 ? s : blended;
}

Uint32 BlendModulatedPixel(Uint32 s, Uint32 d, SDL_Color m, Uint32 keptAlpha)
{
    // Source alpha 200 with modulation alpha 128 gives 25600 / 255 = 100 and an inverse of 155. A
    // channel of 200 under modulation 255 over 50 then becomes 78 + 30 = 108. The two shares
    // cannot pass 255 together, so no channel carries into the next.
    const Uint32 a = Div255((s >> 24) * m.a);
    const Uint32 inverse = 255u - a;
    const Uint32 mods[3] = {m.b, m.g, m.r};
    Uint32 blended = ((a + Div255((d >> 24) * inverse)) << 24) & keptAlpha;
    for (int i = 0; i < 3; ++i)
    {
        const int shift = 8 * i;
        const Uint32 colour = Div255(Div255(((s >> shift) & 0xFFu) * mods[i]) * a);
        blended |= (colour + Div255(((d >> shift) & 0xFFu) * inverse)) << shift;
    }
    return blended;
}

#ifdef __SSE2__
// The largest product, 65025, reaches 65280 before the last shift, so an unsigned 16-bit lane does
// not wrap.
__m128i Div255(__m128i x)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels spread to 16-bit lanes (b, g, r, a each).
__m128i BlendTwo(__m128i s, __m128i d, __m128i alpha)
{
    const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    // Or-ing 255 into the alpha lane replaces whatever alpha is there, matching the weight in
    // BlendPixel.
    const __m128i weight = _mm_or_si128(alpha, alphaLane);
    // For a value from 0 to 255, flipping the low eight bits is the same as taking it from 255.
    const __m128i inverse = _mm_xor_si128(alpha, _mm_set1_epi16(0xFF));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, weight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, inverse), 8));
}

__m128i BlendModulatedTwo(__m128i s, __m128i d, __m128i modulation)
{
    const __m128i modulated = Div255(_mm_mullo_epi16(s, modulation));
    // Copies each pixel's modulated alpha, lane 3, over its four lanes so that one multiply can
    // weigh the colour channels.
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(modulated, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // The alpha lane is weighed by 255: it stays the modulated alpha.
    const __m128i weight = _mm_or_si128(alpha, _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0));
    const __m128i inverse = _mm_xor_si128(alpha, _mm_set1_epi16(0xFF));
    return _mm_add_epi16(Div255(_mm_mullo_epi16(modulated, weight)), Div255(_mm_mullo_epi16(d, inverse)));
}
#endif

// The colour a fill adds to every pixel: its channels weighed by its alpha, the alpha itself.
Uint32 WeighedColour(SDL_Color c)
{
    return (Uint32{c.a} << 24) | (Div255(Uint32{c.r} * c.a) << 16) | (Div255(Uint32{c.g} * c.a) << 8) |
           Div255(Uint32{c.b} * c.a);
}

Uint32 FillPixel(Uint32 d, Uint32 weighed, Uint32 inverse, Uint32 keptAlpha)
{
    Uint32 filled = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        // At alpha 128 the inverse is 127, so a destination channel of 100 with a weighed colour
        // of 100 becomes 49 + 100 = 149.
        filled |= (Div255(((d >> shift) & 0xFFu) * inverse) + ((weighed >> shift) & 0xFFu)) << shift;
    }
    return filled & (keptAlpha | 0x00FFFFFFu);
}

} // namespace

void SdlBlender::BlendRow(const Uint32* source, Uint32* destination, int count)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4)
    {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        // Most of a ball is opaque or clear: four such pixels are copied or left at once.
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(0xFF)));
        if (opaque == 0xFFFF)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), s);
            continue;
        }
        if (opaque == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF)
        {
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        // Alpha is doubled into both 16-bit halves of its pixel here, and the unpacking below
        // doubles it again, which gives one copy for each channel.
        const __m128i alpha16 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i low = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero),
                                     _mm_unpacklo_epi32(alpha16, alpha16));
        const __m128i high = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero),
                                      _mm_unpackhi_epi32(alpha16, alpha16));
        const __m128i blended = _mm_packus_epi16(low, high);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(0xFF));
        // A mixed group is settled per pixel: clear keeps the destination, opaque takes the source
        // and the others take the blend, as the last line of BlendPixel does.
        const __m128i result = _mm_or_si128(_mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(full, s)),
                                            _mm_andnot_si128(_mm_or_si128(clear, full), blended));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), result);
    }
#endif
    // Handles the last zero to three pixels, or the whole row without SSE2.
    for (; i < count; ++i)
    {
        destination[i] = BlendPixel(source[i], destination[i]);
    }
}

void SdlBlender::BlendModulatedRow(const Uint32* source, Uint32* destination, int count, SDL_Color modulation,
                                   bool destinationAlpha)
{
    const Uint32 keptAlpha = destinationAlpha ? 0xFF000000u : 0u;
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const auto r = static_cast<short>(modulation.r);
    const auto g = static_cast<short>(modulation.g);
    const auto b = static_cast<short>(modulation.b);
    const auto a = static_cast<short>(modulation.a);
    // The arguments run from the highest lane down, so the lanes from the lowest are b, g, r, a,
    // the order the pixel bytes unpack to.
    const __m128i mods = _mm_set_epi16(a, r, g, b, a, r, g, b);
    const __m128i kept = _mm_set1_epi32(static_cast<int>(keptAlpha | 0x00FFFFFFu));
    for (; i + 4 <= count; i += 4)
    {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        // Source alpha 0 stays 0 under any modulation, and Div255(d * 255) is d, so skipping the
        // arithmetic changes no result.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF)
        {
            // Clear source pixels leave the colour below (and the alpha, where it is kept).
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_and_si128(d, kept));
            continue;
        }
        const __m128i low = BlendModulatedTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mods);
        const __m128i high = BlendModulatedTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mods);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i),
                         _mm_and_si128(_mm_packus_epi16(low, high), kept));
    }
#endif
    for (; i < count; ++i)
    {
        destination[i] = BlendModulatedPixel(source[i], destination[i], modulation, keptAlpha);
    }
}

void SdlBlender::FillRow(Uint32* destination, int count, SDL_Color color, bool destinationAlpha)
{
    const Uint32 keptAlpha = destinationAlpha ? 0xFF000000u : 0u;
    const Uint32 weighed = WeighedColour(color);
    if (color.a == 255)
    {
        // Nothing of the pixel below is left: the colour itself.
        std::fill_n(destination, std::max(count, 0), weighed & (keptAlpha | 0x00FFFFFFu));
        return;
    }
    const Uint32 inverse = 255u - color.a;
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i inverse16 = _mm_set1_epi16(static_cast<short>(inverse));
    // One pixel's lanes twice, so the same register serves both halves of a group.
    const __m128i added = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(weighed)), zero);
    const __m128i kept = _mm_set1_epi32(static_cast<int>(keptAlpha | 0x00FFFFFFu));
    for (; i + 4 <= count; i += 4)
    {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i low =
            _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inverse16)), added);
        const __m128i high =
            _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inverse16)), added);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i),
                         _mm_and_si128(_mm_packus_epi16(low, high), kept));
    }
#endif
    for (; i < count; ++i)
    {
        destination[i] = FillPixel(destination[i], weighed, inverse, keptAlpha);
    }
}

// Rows are written straight through the pixel pointer without locking, so a surface that needs a
// lock is refused.
bool SdlBlender::CanDrawInto(const SDL_Surface& destination)
{
    const Uint32 format = destination.format->format;
    return (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888) &&
           !SDL_MUSTLOCK(&destination);
}

bool SdlBlender::Draw(const SDL_Surface& source, SDL_Surface& destination, const SDL_Rect& target,
                      const SDL_Rect* clip, SDL_Color modulation)
{
    if (!CanDrawInto(destination) || source.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(&source))
    {
        return false;
    }
    // Only the position of target is used; the size comes from the source, so nothing is scaled.
    const SDL_Rect placed{target.x, target.y, source.w, source.h};
    const SDL_Rect whole{0, 0, destination.w, destination.h};
    SDL_Rect area{};
    // Having nothing visible to draw counts as success; false is kept for surfaces that do not
    // fit.
    if (SDL_IntersectRect(&placed, &whole, &area) == SDL_FALSE ||
        (clip != nullptr && SDL_IntersectRect(&area, clip, &area) == SDL_FALSE))
    {
        return true;
    }
    // Neutral modulation must take BlendRow, because its shifts by 8 round differently from the
    // divisions by 255 in BlendModulatedRow.
    const bool plain =
        modulation.r == 255 && modulation.g == 255 && modulation.b == 255 && modulation.a == 255;
    const bool destinationAlpha = destination.format->format == SDL_PIXELFORMAT_ARGB8888;
    // Moves past what the clipping cut off: with placed.x at -10 and area.x at 0, each source row
    // starts 10 pixels, or 40 bytes, in.
    const auto* from = static_cast<const Uint8*>(source.pixels) +
                       static_cast<std::ptrdiff_t>(area.y - placed.y) * source.pitch +
                       static_cast<std::ptrdiff_t>(area.x - placed.x) * 4;
    auto* to = static_cast<Uint8*>(destination.pixels) +
               static_cast<std::ptrdiff_t>(area.y) * destination.pitch +
               static_cast<std::ptrdiff_t>(area.x) * 4;
    for (int y = 0; y < area.h; ++y)
    {
        const auto* s = reinterpret_cast<const Uint32*>(from + static_cast<std::ptrdiff_t>(y) * source.pitch);
        auto* d = reinterpret_cast<Uint32*>(to + static_cast<std::ptrdiff_t>(y) * destination.pitch);
        if (plain)
        {
            BlendRow(s, d, area.w);
        }
        else
        {
            BlendModulatedRow(s, d, area.w, modulation, destinationAlpha);
        }
    }
    return true;
}

bool SdlBlender::Fill(SDL_Surface& destination, const SDL_Rect& rect, const SDL_Rect* clip, SDL_Color color)
{
    if (!CanDrawInto(destination))
    {
        return false;
    }
    // The rectangle is limited to the surface as well as to clip, so a clip reaching outside
    // cannot lead to writes beyond the pixels.
    const SDL_Rect whole{0, 0, destination.w, destination.h};
    SDL_Rect area{};
    if (SDL_IntersectRect(&rect, &whole, &area) == SDL_FALSE ||
        (clip != nullptr && SDL_IntersectRect(&area, clip, &area) == SDL_FALSE))
    {
        return true;
    }
    const bool destinationAlpha = destination.format->format == SDL_PIXELFORMAT_ARGB8888;
    auto* to = static_cast<Uint8*>(destination.pixels) +
               static_cast<std::ptrdiff_t>(area.y) * destination.pitch +
               static_cast<std::ptrdiff_t>(area.x) * 4;
    for (int y = 0; y < area.h; ++y)
    {
        // Rows are stepped by pitch, in bytes, since a row can take more room than its pixels.
        FillRow(reinterpret_cast<Uint32*>(to + static_cast<std::ptrdiff_t>(y) * destination.pitch), area.w,
                color, destinationAlpha);
    }
    return true;
}

} // namespace Platform
