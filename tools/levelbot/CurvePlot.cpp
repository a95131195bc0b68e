/*
 * Draws the win rates of a list of levels as a line chart and writes it as a PNG. Save maps level
 * index and percentage to canvas positions through two small functions, then paints from back to
 * front: white ground, grid, axis numbers, the two lines, and the dots. Numbers are put together
 * from strokes by the helpers above it.
 */
#include "CurvePlot.h"

#include "Canvas.h"
#include "Paint.h"
#include "PngWriter.h"
#include "Shape.h"

#include <algorithm>
#include <array>

namespace LevelBot
{

namespace
{

using Tools::Canvas;
using Tools::Paint;
using Tools::Rgba;
using Tools::Shape;
using Tools::Vec2;

constexpr int kWidth = 1400;
constexpr int kHeight = 640;
// The margins leave 1400 - 80 - 30 = 1290 by 640 - 30 - 70 = 540 units for the plot; the left one
// holds the percentages and the bottom one the level numbers.
constexpr float kLeft = 80.0f;
constexpr float kRight = 30.0f;
constexpr float kTop = 30.0f;
constexpr float kBottom = 70.0f;

// Segments a to g of each digit, as bits 0 to 6.
constexpr std::array<int, 10> kSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

/** one digit of 12 by 22 units with its top-left corner at the point */
void Digit(Canvas& canvas, int digit, Vec2 at, const Rgba& colour)
{
    const float w = 12.0f;
    const float h = 11.0f;
    // Entry s holds the stroke for bit s, so the order must stay that of the segment table: top,
    // upper right, lower right, bottom, lower left, upper left, middle. y grows downward.
    const std::array<std::array<Vec2, 2>, 7> ends{{
        {{{0, 0}, {w, 0}}},
        {{{w, 0}, {w, h}}},
        {{{w, h}, {w, 2 * h}}},
        {{{0, 2 * h}, {w, 2 * h}}},
        {{{0, h}, {0, 2 * h}}},
        {{{0, 0}, {0, h}}},
        {{{0, h}, {w, h}}},
    }};
    for (std::size_t s = 0; s < ends.size(); ++s)
    {
        if ((kSegments[static_cast<std::size_t>(digit)] >> s) & 1)
        {
            canvas.Fill(Shape::Capsule(at + ends[s][0], at + ends[s][1], 1.7f), Paint::Solid(colour));
        }
    }
}

/** a whole number centred on the point */
void Number(Canvas& canvas, int value, Vec2 centre, const Rgba& colour)
{
    const std::string text = std::to_string(value);
    const float advance = 19.0f;
    // Each digit takes 19 units, 12 for itself and 7 for the gap; adding half a gap makes up for
    // the one after the last digit. "100" then runs from 25 left of the centre to 25 right of it.
    float x = centre.x - advance * static_cast<float>(text.size()) / 2.0f + 3.5f;
    for (const char c : text)
    {
        // The value must not be negative, as a minus sign would give an index outside the segment
        // table.
        Digit(canvas, c - '0', {x, centre.y - 11.0f}, colour);
        x += advance;
    }
}

// Names are matched exactly, and whatever does not match, an empty name included, gets the blue.
Rgba ModeColour(const std::string& mode)
{
    if (mode == "TimeChallenge")
    {
        return Rgba::Hex(0xF28C28);
    }
    if (mode == "ColorChallenge")
    {
        return Rgba::Hex(0x3DBE6C);
    }
    return Rgba::Hex(0x3F7FE8);
}

} // namespace

bool CurvePlot::Save(const std::filesystem::path& file, std::string& error) const
{
    // The canvas is as many units wide as it has pixels, so one unit is one pixel here.
    Canvas canvas(kWidth, kHeight, static_cast<float>(kWidth));
    canvas.Fill(Shape::RoundedRect({kWidth / 2.0f, kHeight / 2.0f}, {kWidth / 2.0f, kHeight / 2.0f}, 0.0f),
                Paint::Solid(Rgba::Hex(0xFFFFFF)));
    const float plotWidth = static_cast<float>(kWidth) - kLeft - kRight;
    const float plotHeight = static_cast<float>(kHeight) - kTop - kBottom;
    // At least 2, so that the division by count - 1 below is never by zero; a single level then
    // sits at the left edge.
    const std::size_t count = std::max<std::size_t>(_points.size(), 2);
    const auto x = [&](std::size_t i)
    { return kLeft + plotWidth * static_cast<float>(i) / static_cast<float>(count - 1); };
    // Turns the scale over because y grows downward: 100 percent lands at 30, 25 at 435 and 0 at
    // 570. Rates outside 0 to 100 are drawn on the border.
    const auto y = [&](double percent)
    { return kTop + plotHeight * (1.0f - static_cast<float>(std::clamp(percent, 0.0, 100.0)) / 100.0f); };

    const Rgba grid = Rgba::Hex(0xD8DCE6);
    const Rgba ink = Rgba::Hex(0x505870);
    for (int percent = 0; percent <= 100; percent += 25)
    {
        const Rgba line = percent == 25 ? Rgba::Hex(0xE04848) : grid;
        canvas.Fill(
            Shape::Capsule({kLeft, y(percent)}, {kLeft + plotWidth, y(percent)}, percent == 25 ? 1.6f : 1.0f),
            Paint::Solid(line));
        Number(canvas, percent, {kLeft - 40.0f, y(percent)}, ink);
    }
    for (std::size_t i = 0; i < _points.size(); ++i)
    {
        const int level = static_cast<int>(i) + 1;
        if (level == 1 || level % 10 == 0)
        {
            canvas.Fill(Shape::Capsule({x(i), kTop + plotHeight}, {x(i), kTop + plotHeight + 8.0f}, 1.2f),
                        Paint::Solid(ink));
            Number(canvas, level, {x(i), kTop + plotHeight + 30.0f}, ink);
        }
    }
    // Joins neighbouring points, so with fewer than two levels it draws nothing. The value
    // parameter picks which rate to plot.
    const auto line = [&](auto value, const Rgba& colour, float radius)
    {
        for (std::size_t i = 1; i < _points.size(); ++i)
        {
            canvas.Fill(
                Shape::Capsule({x(i - 1), y(value(_points[i - 1]))}, {x(i), y(value(_points[i]))}, radius),
                Paint::Solid(colour));
        }
    };
    // The weak line goes first so that the thicker greedy line lies on top where they cross.
    line([](const CurvePoint& p) { return p.weak; }, Rgba::Hex(0xA8AEBB), 2.0f);
    line([](const CurvePoint& p) { return p.greedy; }, Rgba::Hex(0x283350), 3.0f);
    for (std::size_t i = 0; i < _points.size(); ++i)
    {
        const Vec2 at{x(i), y(_points[i].greedy)};
        // The white disc is 1.5 units larger than the coloured one and leaves a ring that sets the
        // dot off from the lines.
        canvas.Fill(Shape::Circle(at, 7.5f), Paint::Solid(Rgba::Hex(0xFFFFFF)));
        canvas.Fill(Shape::Circle(at, 6.0f), Paint::Solid(ModeColour(_points[i].mode)));
        canvas.Fill(Shape::Circle({x(i), y(_points[i].weak)}, 3.5f),
                    Paint::Solid(ModeColour(_points[i].mode)));
    }
    return Tools::PngWriter::Save(canvas, file, error);
}

} // namespace LevelBot
