// make_icons <outdir>: draws the application icon (three linked balls on the game's night blue) into
// <outdir>/linkfall-<size>.png for the sizes a desktop asks for.

#include "Canvas.h"
#include "PngWriter.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{

using Tools::Canvas;
using Tools::Paint;
using Tools::Rgba;
using Tools::Shape;
using Tools::Vec2;

// The balls' own colours (data/Balls.json): red, yellow, blue.
constexpr std::array<unsigned, 3> kBalls{0xE44353u, 0xFBC440u, 0x75A3FFu};

// Draws in a space 100 units wide whatever the pixel size, so one set of coordinates serves every
// icon. A ball of radius 14 is about 2.2 pixels at size 16 and about 72 at size 512. Later fills
// cover earlier ones, so the order runs shadow, plate, line, balls.
Canvas DrawIcon(int size)
{
    Canvas canvas(size, size, 100.0f);
    const Shape plate = Shape::RoundedRect({50.0f, 50.0f}, {46.0f, 46.0f}, 18.0f);
    // The same plate shifted down by 1.5 units and drawn soft makes the shadow; it must come
    // before the plate that covers most of it.
    canvas.FillSoft(plate.Moved({0.0f, 1.5f}), Paint::Solid(Rgba::Hex(0x000000, 0.45f)), 2.5f);
    canvas.Fill(plate, Paint::Linear({0.0f, 4.0f}, {0.0f, 96.0f},
                                     {{0.0f, Rgba::Hex(0x3a2a80)}, {1.0f, Rgba::Hex(0x101845)}}));

    // Centres and ball colours are paired by index, so both arrays need the same length and order.
    const std::array<Vec2, 3> centres{Vec2{28.0f, 70.0f}, Vec2{50.0f, 44.0f}, Vec2{72.0f, 66.0f}};
    // The chain's line, under the balls.
    const Shape line =
        Shape::Capsule(centres[0], centres[1], 4.5f).Union(Shape::Capsule(centres[1], centres[2], 4.5f));
    canvas.FillSoft(line, Paint::Solid(Rgba::Hex(0xffffff, 0.35f)), 3.0f);
    canvas.Fill(line, Paint::Solid(Rgba::Hex(0xffffff, 0.9f)));
    for (std::size_t i = 0; i < centres.size(); ++i)
    {
        const Vec2 c = centres[i];
        const Rgba colour = Rgba::Hex(kBalls[i]);
        canvas.FillSoft(Shape::Circle(c + Vec2{0.0f, 1.5f}, 14.0f), Paint::Solid(Rgba::Hex(0x000000, 0.35f)),
                        2.0f);
        // The gradient's centre sits up and to the left of the ball's, which puts the light side
        // there and the darkened rim opposite.
        canvas.Fill(Shape::Circle(c, 14.0f),
                    Paint::Radial(c + Vec2{-4.5f, -5.0f}, 19.0f,
                                  {{0.0f, colour.Mixed(Rgba::Hex(0xffffff), 0.45f)},
                                   {0.55f, colour},
                                   {1.0f, colour.Mixed(Rgba::Hex(0x000000), 0.35f)}}));
        canvas.Fill(Shape::Ellipse(c + Vec2{-4.5f, -6.0f}, {5.0f, 3.0f}, -30.0f),
                    Paint::Solid(Rgba::Hex(0xffffff, 0.55f)));
    }
    return canvas;
}

} // namespace

// Returns 2 for wrong usage and 1 when the folder or an icon cannot be written. It stops at the
// first failure, so smaller icons already saved remain.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_icons <outdir>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // A folder that already exists is not an error, and the error code overload reports file
    // system failures without throwing.
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        std::fprintf(stderr, "make_icons: cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    // Each size is drawn afresh from the shapes instead of being scaled down from a large picture.
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512})
    {
        const std::filesystem::path path = folder / ("linkfall-" + std::to_string(size) + ".png");
        std::string message;
        if (!Tools::PngWriter::Save(DrawIcon(size), path, message))
        {
            std::fprintf(stderr, "make_icons: cannot write %s: %s\n", path.string().c_str(), message.c_str());
            return 1;
        }
    }
    return 0;
}
