#pragma once
// An RGBA image drawn with anti-aliased shapes: each pixel near an edge is sampled 4 x 4 times.
// Shapes and paints are given in design units; the canvas maps unitsWide units onto its width.
//
//   Canvas canvas(256, 256, 100.0f);
//   canvas.Fill(Shape::Circle({50, 50}, 47), Paint::Solid(Rgba::Grey(1)));

#include "Paint.h"
#include "Rgba.h"
#include "Shape.h"

#include <vector>

namespace Tools
{

class Canvas
{
public:
    Canvas(int width, int height, float unitsWide);

    /** size in pixels */
    int Width() const { return _width; }
    /** size in pixels */
    int Height() const { return _height; }
    /** the design size of the whole canvas */
    Vec2 Units() const { return {static_cast<float>(_width) / _scale, static_cast<float>(_height) / _scale}; }

    /** paints the shape over what is there; parts outside the canvas are dropped */
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    /** like Fill, but the edge fades out over `softness` units outside the shape (glows, shadows) */
    void FillSoft(const Shape& shape, const Paint& paint, float softness, float opacity = 1.0f);
    /** removes what is drawn inside the shape, leaving it transparent */
    void Erase(const Shape& shape);
    /** the pixel in straight alpha; outside the canvas gives transparent */
    Rgba PixelAt(int x, int y) const;

private:
    struct Premultiplied
    {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 0.0f;
    };

    template <typename Coverage, typename Apply>
    void Visit(const Box& bounds, Coverage coverage, Apply apply);
    float SampledCoverage(const Shape& shape, Vec2 centre) const;
    void Blend(int x, int y, const Rgba& colour, float amount);

    int _width;
    int _height;
    float _scale; // pixels per design unit
    std::vector<Premultiplied> _pixels;
};

} // namespace Tools
