/*
 * Rasterises shapes into a grid of premultiplied float pixels. Fill, FillSoft and Erase each hand
 * Visit a coverage function and an action; Visit walks the pixels around the shape's bounds and
 * runs the action where coverage is above zero. Shapes and paints are asked in design units at
 * pixel centres, and _scale converts between the two. PixelAt turns the stored values back into
 * straight alpha.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace Tools
{

namespace
{

constexpr int samplesPerSide = 4;
// Farther than this (in pixels) from the edge, every sample of the pixel falls on the same side.
constexpr float uniformDistance = 0.75f;

} // namespace

// Width alone sets the scale: 128 pixels for 100 units give 1.28 pixels a unit on both axes. The
// lower limits keep the pixel store non-empty and the division away from zero.
Canvas::Canvas(int width, int height, float unitsWide)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _scale(static_cast<float>(std::max(width, 1)) / std::max(unitsWide, 1e-3f)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height))
{
}

template <typename Coverage, typename Apply>
void Canvas::Visit(const Box& bounds, Coverage coverage, Apply apply)
{
    if (bounds.Empty())
    {
        return;
    }
    // One pixel of margin keeps partly covered edge pixels. At scale 1.28, bounds from 10 to 20
    // units visit pixels 11 to 26, as the upper end is exclusive. Clamping to the canvas is what
    // lets the actions index _pixels unchecked.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.min.x * _scale)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.min.y * _scale)) - 1);
    const int x1 = std::min(_width, static_cast<int>(std::ceil(bounds.max.x * _scale)) + 1);
    const int y1 = std::min(_height, static_cast<int>(std::ceil(bounds.max.y * _scale)) + 1);
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            const Vec2 centre{(static_cast<float>(x) + 0.5f) / _scale,
                              (static_cast<float>(y) + 0.5f) / _scale};
            const float amount = coverage(centre);
            if (amount > 0.0f)
            {
                apply(x, y, centre, amount);
            }
        }
    }
}

float Canvas::SampledCoverage(const Shape& shape, Vec2 centre) const
{
    // In pixels, the outermost samples lie about 0.53 from the centre, so beyond 0.75 one distance
    // query replaces sixteen.
    const float distance = shape.DistanceAt(centre) * _scale;
    if (distance >= uniformDistance)
    {
        return 0.0f;
    }
    if (distance <= -uniformDistance)
    {
        return 1.0f;
    }
    int inside = 0;
    for (int j = 0; j < samplesPerSide; ++j)
    {
        for (int i = 0; i < samplesPerSide; ++i)
        {
            // Gives offsets of -0.375, -0.125, 0.125 and 0.375 pixels, symmetric about the centre.
            const float dx = (static_cast<float>(i) + 0.5f) / samplesPerSide - 0.5f;
            const float dy = (static_cast<float>(j) + 0.5f) / samplesPerSide - 0.5f;
            if (shape.DistanceAt(centre + Vec2{dx / _scale, dy / _scale}) < 0.0f)
            {
                ++inside;
            }
        }
    }
    return static_cast<float>(inside) / (samplesPerSide * samplesPerSide);
}

// Source-over blending; x and y must lie inside the canvas. White at amount 0.5 on an empty pixel
// stores 0.5 in all four channels, and a second pass brings them to 0.75.
void Canvas::Blend(int x, int y, const Rgba& colour, float amount)
{
    Premultiplied& dst =
        _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
    const float a = std::clamp(colour.a * amount, 0.0f, 1.0f);
    const float keep = 1.0f - a;
    dst.r = std::clamp(colour.r, 0.0f, 1.0f) * a + dst.r * keep;
    dst.g = std::clamp(colour.g, 0.0f, 1.0f) * a + dst.g * keep;
    dst.b = std::clamp(colour.b, 0.0f, 1.0f) * a + dst.b * keep;
    dst.a = a + dst.a * keep;
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity)
{
    Visit(
        shape.Bounds(), [&](Vec2 centre) { return SampledCoverage(shape, centre) * opacity; },
        [&](int x, int y, Vec2 centre, float amount) { Blend(x, y, paint.At(centre), amount); });
}

void Canvas::FillSoft(const Shape& shape, const Paint& paint, float softness, float opacity)
{
    // The lower limit avoids dividing by zero when softness is 0.
    const float reach = std::max(softness, 1e-3f);
    Visit(
        shape.Bounds().Grown(reach),
        [&](Vec2 centre)
        {
            const float distance = shape.DistanceAt(centre);
            if (distance <= 0.0f)
            {
                return opacity;
            }
            // A squared smooth step falls off like a blurred edge without a visible rim.
            const float t = std::clamp(1.0f - distance / reach, 0.0f, 1.0f);
            // Halfway out, t and s are both 0.5, so the result is a quarter of the opacity.
            const float s = t * t * (3.0f - 2.0f * t);
            return s * s * opacity;
        },
        [&](int x, int y, Vec2 centre, float amount) { Blend(x, y, paint.At(centre), amount); });
}

void Canvas::Erase(const Shape& shape)
{
    Visit(
        shape.Bounds(), [&](Vec2 centre) { return SampledCoverage(shape, centre); },
        [&](int x, int y, Vec2, float amount)
        {
            Premultiplied& dst = _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                                         static_cast<std::size_t>(x)];
            // Colour must shrink together with alpha, or PixelAt would return a brighter colour
            // for a half-erased pixel.
            const float keep = 1.0f - amount;
            dst = {dst.r * keep, dst.g * keep, dst.b * keep, dst.a * keep};
        });
}

Rgba Canvas::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
    {
        return {};
    }
    const Premultiplied& p =
        _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
    // Nothing can be divided by zero alpha, so an empty pixel returns the default colour.
    if (p.a <= 0.0f)
    {
        return {};
    }
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

} // namespace Tools
