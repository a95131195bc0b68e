#pragma once
// Blends a picture with per-pixel alpha over 32-bit pixels the way SDL's software blits do, bit for bit,
// but four pixels at a time: SDL's loops take one pixel per step and branch on each. The still picture
// under the moving commands is still drawn by SDL, so a pixel blended here must equal SDL's own.
//
//   Platform::SdlBlender::Draw(*copy, *windowSurface, target, &clip, SDL_Color{255, 255, 255, alpha});
//   Platform::SdlBlender::Fill(*windowSurface, panel, &clip, SDL_Color{20, 24, 60, 200});

#include <SDL.h>

namespace Platform
{

class SdlBlender
{
public:
    /** SDL's blend of unmodulated source pixels (ARGB) over the destination's: alpha 0 leaves the pixel,
        255 copies it, else each channel (alpha too, weighed by 255) is (s*a >> 8) + (d*(255-a) >> 8) */
    static void BlendRow(const Uint32* source, Uint32* destination, int count);
    /** SDL's modulated blend: the source's colour and alpha scaled by the modulation and then by its
        alpha, each in whole divisions by 255; the destination's alpha is kept only when it has one */
    static void BlendModulatedRow(const Uint32* source, Uint32* destination, int count, SDL_Color modulation,
                                  bool destinationAlpha);
    /** SDL's blended fill of one colour over a row, which is not the copy's blend: the colour is first
        weighed by its alpha, then each channel is d*(255-a)/255 + c (alpha: + a), in whole divisions by
        255; the destination's alpha is kept only when it has one (else it is left 0, as SDL leaves it) */
    static void FillRow(Uint32* destination, int count, SDL_Color color, bool destinationAlpha);
    /** whether Draw can blend into this surface (ARGB8888 or XRGB8888) */
    static bool CanDrawInto(const SDL_Surface& destination);
    /** blends an ARGB8888 source into the destination's rectangle (of the source's size), inside clip
        (null: the whole destination), as SDL_BlitSurface in SDL_BLENDMODE_BLEND with that modulation
        would; false (nothing drawn) when either surface's format does not fit */
    static bool Draw(const SDL_Surface& source, SDL_Surface& destination, const SDL_Rect& target,
                     const SDL_Rect* clip, SDL_Color modulation);
    /** fills the destination's rectangle, inside clip (null: the whole destination), with the colour as
        SDL's software renderer's SDL_BLENDMODE_BLEND fill does; false (nothing drawn) when the format
        does not fit */
    static bool Fill(SDL_Surface& destination, const SDL_Rect& rect, const SDL_Rect* clip, SDL_Color color);
};

} // namespace Platform
