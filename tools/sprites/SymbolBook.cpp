/*
 * Builds white symbols from geometric shapes and renders each on a new canvas. Entries only pairs
 * names with functions; nothing is drawn until a caller invokes an entry's draw. The five symbols
 * pass their outline to Draw for a common finish, while Icon fills its own canvas.
 */
#include "SymbolBook.h"

namespace Tools
{

namespace
{

// Thick enough to show on yellow; the shadow lifts the shape off a dark ball.
constexpr float kRim = 5.0f;
const Rgba kRimColour = Rgba::Hex(0x1a1430, 0.85f);

Canvas Draw(const Shape& shape)
{
    Canvas canvas(128, 128, 100.0f);
    // Painted from the back forward: the shape's own fill must come last, or the grown rim would
    // cover it.
    canvas.FillSoft(shape.Grown(kRim).Moved({0.0f, 2.0f}), Paint::Solid(Rgba::Grey(0.0f)), 4.0f, 0.35f);
    canvas.Fill(shape.Grown(kRim), Paint::Solid(kRimColour));
    canvas.Fill(shape, Paint::Linear({50.0f, 15.0f}, {50.0f, 85.0f},
                                     {{0.0f, Rgba::Grey(1.0f)}, {1.0f, Rgba::Grey(0.86f)}}));
    return canvas;
}

Shape Bar(float x0, float y0, float x1, float y1, float radius)
{
    // Turns edges into centre and half-size: x 40 to 60 becomes centre 50, half-width 10.
    return Shape::RoundedRect({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f},
                              radius);
}

} // namespace

std::vector<SpriteBook::Entry> SymbolBook::Entries()
{
    return {{"symbol_triangle", Triangle}, {"symbol_square", Square},   {"symbol_plus", Plus},
            {"symbol_star", Star},         {"symbol_diamond", Diamond}, {"icon_symbols", Icon}};
}

Canvas SymbolBook::Triangle()
{
    return Draw(Shape::Polygon({{50.0f, 16.0f}, {85.0f, 78.0f}, {15.0f, 78.0f}}).Grown(2.0f));
}

Canvas SymbolBook::Square()
{
    return Draw(Shape::RoundedRect({50.0f, 50.0f}, {26.0f, 26.0f}, 4.0f));
}

Canvas SymbolBook::Plus()
{
    // Joined before drawing, so no rim crosses the middle.
    return Draw(Bar(40.0f, 14.0f, 60.0f, 86.0f, 5.0f).Union(Bar(14.0f, 40.0f, 86.0f, 60.0f, 5.0f)));
}

Canvas SymbolBook::Star()
{
    // The centre sits at 53 because the upward point reaches 38 units above it, the lower ones
    // only about 31 below.
    return Draw(Shape::Star({50.0f, 53.0f}, 38.0f, 16.0f, 5, -90.0f).Grown(1.5f));
}

Canvas SymbolBook::Diamond()
{
    return Draw(Shape::Polygon({{50.0f, 12.0f}, {84.0f, 50.0f}, {50.0f, 88.0f}, {16.0f, 50.0f}}).Grown(1.0f));
}

Canvas SymbolBook::Icon()
{
    Canvas canvas(128, 128, 100.0f);
    const Shape triangle = Shape::Polygon({{30.0f, 8.0f}, {52.0f, 46.0f}, {8.0f, 46.0f}});
    const Shape square = Shape::RoundedRect({72.0f, 28.0f}, {19.0f, 19.0f}, 3.0f);
    const Shape disc = Shape::Circle({50.0f, 72.0f}, 21.0f);
    // Flat white without rim or shading, leaving the tint even.
    canvas.Fill(triangle.Union(square).Union(disc), Paint::Solid(Rgba::Grey(1.0f)));
    return canvas;
}

} // namespace Tools
