#pragma once
// A colour with straight (not premultiplied) alpha, channels in [0, 1].

#include <cstdint>

namespace Tools
{

struct Rgba
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    /** from 0xRRGGBB and an alpha */
    static Rgba Hex(std::uint32_t rgb, float alpha = 1.0f)
    {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }
    /** a grey of the given level */
    static Rgba Grey(float level, float alpha = 1.0f) { return {level, level, level, alpha}; }
    /** the same colour with another alpha */
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /** straight blend from this colour (t = 0) to the other (t = 1) */
    Rgba Mixed(const Rgba& o, float t) const
    {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

} // namespace Tools
