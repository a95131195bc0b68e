/*
 * Turns a canvas of float colours into 8-bit RGBA and writes it with libpng's simplified API. Save
 * calls Bytes, which first gives the transparent pixels a colour and then quantises the result row
 * by row. No state is kept between calls, so the same canvas gives the same bytes.
 */
#include "PngWriter.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace Tools
{

namespace
{

// A 4 x 4 ordered dither of less than half a step breaks the bands of slow gradients and keeps
// pure black and white exact.
std::uint8_t ToByte(float v, int x, int y)
{
    // Holds 0 to 15 once each, so the offset runs from -0.469 to 0.469 and averages zero over a
    // tile. A value of 0.5 scales to 127.5 and comes out as 127 in half of the cells and 128 in
    // the other half.
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const float offset = (static_cast<float>(bayer[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
    const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f + offset * 0.95f;
    return static_cast<std::uint8_t>(std::clamp(std::lround(scaled), 0L, 255L));
}

// Gives fully transparent pixels the colour of their drawn neighbours, so a filtered, scaled sprite
// fades out to its own colour instead of to a dark fringe.
std::vector<Rgba> StraightWithBledEdges(const Canvas& canvas)
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    std::vector<Rgba> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::vector<bool> known(pixels.size());
    Rgba sum;
    float weight = 0.0f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            pixels[i] = canvas.PixelAt(x, y);
            known[i] = pixels[i].a > 0.0f;
            if (known[i])
            {
                // Weighting by alpha keeps faint edge pixels from pulling the average away from
                // the solid colour.
                sum = {sum.r + pixels[i].r * pixels[i].a, sum.g + pixels[i].g * pixels[i].a,
                       sum.b + pixels[i].b * pixels[i].a, 0.0f};
                weight += pixels[i].a;
            }
        }
    }
    constexpr int passes = 4;
    for (int pass = 0; pass < passes; ++pass)
    {
        // New pixels are marked in a copy, so a pass reads only what was known before it began and
        // spreads the colour by exactly one pixel. Marking them in known directly would let the
        // scan order drag colour right and down across the image within a single pass.
        std::vector<bool> next = known;
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                const std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                if (known[i])
                {
                    continue;
                }
                Rgba around;
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                {
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        {
                            continue;
                        }
                        const std::size_t j = static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) +
                                              static_cast<std::size_t>(nx);
                        if (known[j])
                        {
                            around = {around.r + pixels[j].r, around.g + pixels[j].g, around.b + pixels[j].b,
                                      0.0f};
                            ++count;
                        }
                    }
                }
                if (count > 0)
                {
                    const float n = static_cast<float>(count);
                    // The alpha stays 0, so the pixel gains a colour but remains invisible.
                    pixels[i] = {around.r / n, around.g / n, around.b / n, 0.0f};
                    next[i] = true;
                }
            }
        }
        known = std::move(next);
    }
    // Pixels more than four steps from anything drawn share this average. A wholly transparent
    // canvas has no weight, and the branch then gives transparent black instead of dividing by
    // zero.
    const Rgba average = weight > 0.0f ? Rgba{sum.r / weight, sum.g / weight, sum.b / weight, 0.0f} : Rgba{};
    for (std::size_t i = 0; i < pixels.size(); ++i)
    {
        if (!known[i])
        {
            pixels[i] = average;
        }
    }
    return pixels;
}

} // namespace

std::vector<std::uint8_t> PngWriter::Bytes(const Canvas& canvas)
{
    const std::vector<Rgba> pixels = StraightWithBledEdges(canvas);
    std::vector<std::uint8_t> bytes(pixels.size() * 4);
    for (int y = 0; y < canvas.Height(); ++y)
    {
        for (int x = 0; x < canvas.Width(); ++x)
        {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.Width()) +
                                  static_cast<std::size_t>(x);
            const Rgba& c = pixels[i];
            std::uint8_t* px = bytes.data() + i * 4;
            // The three channels use the same cell of the dither, so a pure grey stays a pure
            // grey.
            px[0] = ToByte(c.r, x, y);
            px[1] = ToByte(c.g, x, y);
            px[2] = ToByte(c.b, x, y);
            // Alpha is rounded without dither, so an area of even opacity stays even.
            px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
        }
    }
    return bytes;
}

bool PngWriter::Save(const Canvas& canvas, const std::filesystem::path& path, std::string& error)
{
    const std::vector<std::uint8_t> bytes = Bytes(canvas);
    png_image image{};
    // libpng checks the version, and the rest of the struct must start zeroed, as the braces above
    // ensure.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.Width());
    image.height = static_cast<png_uint_32>(canvas.Height());
    image.format = PNG_FORMAT_RGBA;
    // The first 0 says the data is already 8-bit. The second lets libpng take the row stride from
    // the width, which fits because Bytes packs rows without padding. A result of 0 means failure,
    // with the reason in message.
    if (png_image_write_to_file(&image, path.string().c_str(), 0, bytes.data(), 0, nullptr) == 0)
    {
        error = image.message;
        return false;
    }
    return true;
}

} // namespace Tools
