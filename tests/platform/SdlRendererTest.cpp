/*
 * Draws lists of commands into memory with the software renderer and checks the pixels. The first
 * fixture draws small pictures whole and looks at chosen points, or compares them with a reference
 * made by plain SDL calls. The second draws each frame twice: one target redraws only where the
 * frame differs from the last, the other redraws everything, and both must agree. That makes the
 * order of calls matter: the partial target has to show the previous list before it is given the
 * next one. Counters read from the drawer then show whether its caches and still layer did their
 * part.
 */
#include "platform/sdl/SdlRenderer.h"

#include "PartialRedrawCheck.h"
#include "engine/core/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlFontFace.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "support/DrawBox.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace
{

using Engine::Color;
using Engine::DrawCommand;
using Engine::DrawList;
using Engine::Vector2;

constexpr int kWidth = 100;
constexpr int kHeight = 200;

// Alpha is not compared, as only the colour that ends up on the picture matters here. The usual
// tolerance is three levels of 255, which leaves room for rounding in blends; tests of soft edges
// or glyphs pass a wider one.
bool Near(Color a, Color b, float tolerance = 3.0f / 255.0f)
{
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Pictures are 100 x 200 pixels; world points are pixels with y up.
class SdlRendererTest : public ::testing::Test
{
protected:
    // The sprite folder is a fresh temporary one, so a sprite exists there only if a test paints
    // it first. The fonts come from the game's own data folder. Since target is built from
    // sprites.path(), sprites has to be declared before target below.
    SdlRendererTest() : target(sprites.path(), std::filesystem::path(LINKFALL_DATA_DIR) / "fonts") {}

    void SetUp() override { ASSERT_TRUE(app.ok()) << app.error(); }

    static DrawCommand Box(float x, float y, float w, float h, Color color, const std::string* sprite)
    {
        return Support::DrawBox(x, y, w, h, color, sprite);
    }

    /** a text of this font and size filling the box; text and font must outlive the command */
    static DrawCommand Label(float w, float h, const std::string& text, const std::string& font, float size)
    {
        // The box supplies the four corners and the white colour; the rest turns it into a text.
        // The command stores the addresses of text and font, not copies, so a temporary string
        // passed here would dangle by the time the list is drawn.
        DrawCommand command = Box(0, 0, w, h, Color::White(), nullptr);
        command.kind = DrawCommand::Kind::Text;
        command.text = &text;
        command.font = &font;
        command.fontSize = size;
        return command;
    }

    void Draw(const DrawList& list)
    {
        std::string error;
        // A fatal assertion in a helper leaves only the helper. The test that called Draw goes on
        // and reads whatever picture the target holds, so after a failed draw the pixel checks
        // that follow may fail as well.
        ASSERT_TRUE(target.Draw(list, kWidth, kHeight, error)) << error;
    }

    // A pixel counted from the top-left, as the picture stores it.
    Color Pixel(int x, int yFromTop) const { return target.PixelAt(x, yFromTop); }

    // Counts over half-open ranges: x0 and y0 are included, x1 and y1 are not, so neighbouring
    // ranges such as 0 to 50 and 50 to 100 count no pixel twice. The tolerance of 0.2 lets in most
    // of a glyph's core but leaves out the faint pixels of its smoothed edge.
    int CountNear(Color color, int x0, int x1, int y0, int y1) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
        {
            for (int x = x0; x < x1; ++x)
            {
                count += Near(Pixel(x, y), color, 0.2f) ? 1 : 0;
            }
        }
        return count;
    }

    // Members are built from top to bottom and destroyed from bottom to top. SDL is therefore
    // started before the target makes its renderer, and the target is gone before SDL is shut
    // down. Moving app below target would break both ends.
    Platform::SdlApp app{Platform::SdlApp::Mode::Headless};
    Support::TempFolder sprites;
    Platform::SdlSoftwareTarget target;
    const std::string none;
    const Color red = Color::Rgb(255, 0, 0);
    const Color background = Platform::SdlRenderer::kClearColor;
};

} // namespace

TEST_F(SdlRendererTest, WorldBottomIsThePictureBottom)
{
    DrawList list;
    list.Add(Box(0, 0, 100, 50, red, &none));
    Draw(list);
    // World y runs up and picture rows run down. The box covers world y 0 to 50, which is rows 150
    // to 199 of 200, so row 190 is red and row 10 keeps the clear colour. A renderer that forgot
    // to turn the axis would swap the two.
    EXPECT_TRUE(Near(Pixel(50, 190), red)) << Describe(Pixel(50, 190));
    EXPECT_TRUE(Near(Pixel(50, 10), background)) << Describe(Pixel(50, 10));
}

TEST_F(SdlRendererTest, ASpriteWithNoFileIsDrawnAsItsTintAndReportedOnce)
{
    Engine::LogCapture log;
    const std::string missing = "no_such_sprite";
    DrawList list;
    list.Add(Box(20, 20, 60, 60, Color::Rgb(0, 255, 0), &missing));
    Draw(list);
    // The second draw uses the same target, so the missing name has already been looked up once.
    // The tint must appear again, but the log must still hold a single line, or a missing sprite
    // would fill the log at the frame rate.
    Draw(list);
    EXPECT_TRUE(Near(Pixel(50, 150), Color::Rgb(0, 255, 0))) << Describe(Pixel(50, 150));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SdlRendererTest, ASpriteNameThatLeavesTheSpriteFolderIsNotRead)
{
    // Blue pictures beside and below the sprite folder "inner"; names from data must not reach them.
    const std::filesystem::path inner = sprites.path() / "inner";
    std::filesystem::create_directories(inner / "sub");
    {
        // The painter writes real pictures at the places that the names would lead to. Without
        // them a refused name and a file that is not there would look the same; with them a name
        // that got through would turn the picture blue. The block ends the painter before the
        // confined target is made.
        Platform::SdlSoftwareTarget painter(sprites.path(), sprites.path());
        DrawList art;
        art.Add(Box(0, 0, 16, 16, Color::Rgb(0, 0, 255), &none));
        std::string error;
        ASSERT_TRUE(painter.WritePng(art, 16, 16, sprites.path() / "blue.png", error)) << error;
        ASSERT_TRUE(painter.WritePng(art, 16, 16, inner / "sub" / "blue.png", error)) << error;
    }
    Platform::SdlSoftwareTarget confined(inner, std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    // The loop variable is a string of its own, not a pointer to the literal, because the command
    // keeps the address of a std::string. It lives until the end of the round, which is after the
    // draw. The backslash form is refused on this platform too, and so is the bare parent folder,
    // which holds no separator.
    for (const std::string name : {"../blue", "sub/blue", "sub\\blue", ".."})
    {
        SCOPED_TRACE(name);
        Engine::LogCapture log;
        DrawList list;
        list.Add(Box(0, 0, 100, 200, Color::White(), &name));
        std::string error;
        ASSERT_TRUE(confined.Draw(list, kWidth, kHeight, error)) << error;
        // White is the tint of the box, so a refused name falls back to a plain fill, just as a
        // sprite with no file does. The new log capture in each round shows that each of the four
        // names is reported by itself.
        EXPECT_TRUE(Near(confined.PixelAt(50, 100), Color::White())) << Describe(confined.PixelAt(50, 100));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("is not a file name"), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(SdlRendererTest, SpritesAreDrawnTintedAtAnySizeAndAngle)
{
    // A 64 x 64 sprite: blue on the left half, white on the right half.
    {
        Platform::SdlSoftwareTarget painter(sprites.path(), sprites.path());
        DrawList art;
        art.Add(Box(0, 0, 32, 64, Color::Rgb(0, 0, 255), &none));
        art.Add(Box(32, 0, 32, 64, Color::White(), &none));
        std::string error;
        ASSERT_TRUE(painter.WritePng(art, 64, 64, sprites.path() / "halves.png", error)) << error;
    }
    const std::string halves = "halves";
    struct Case
    {
        float size;
        Color tint;
    };
    // The three sizes take different ways through scaling: 64 is the sprite's own size, 40 shrinks
    // it and 90 enlarges it. The last is also tinted red, which shows that scaling and tinting
    // work together.
    for (const Case& c : {Case{64, Color::White()}, Case{40, Color::White()}, Case{90, red}})
    {
        SCOPED_TRACE(c.size);
        DrawList list;
        list.Add(Box(0, 0, c.size, c.size, c.tint, &halves));
        Draw(list);
        // The box stands on the bottom edge, so its middle row is half its size up from there: for
        // 90 that is row 200 - 45 = 155. The samples at 0.2 and 0.8 of the width, columns 18 and
        // 72, lie well away from the seam between the halves, where scaling mixes the colours.
        const int row = kHeight - static_cast<int>(c.size / 2);
        const Color left = Pixel(static_cast<int>(c.size * 0.2f), row);
        const Color right = Pixel(static_cast<int>(c.size * 0.8f), row);
        // Tinting multiplies channel by channel. Blue times the white tint stays blue, while blue
        // times red leaves nothing and comes out black; the white half takes on the tint itself.
        EXPECT_TRUE(Near(left, Color{0, 0, c.tint.b, 1})) << Describe(left);
        EXPECT_TRUE(Near(right, c.tint)) << Describe(right);
        EXPECT_TRUE(Near(Pixel(static_cast<int>(c.size) + 2, row), background));
    }
    // Turned half a turn: the white half is now on the left.
    DrawCommand turned;
    // Corners are given in the order bottom left, top left, top right, bottom right of the sprite,
    // as in Quad further down. Here the sprite's bottom left lands at the top right of the square,
    // (60, 60), and its top right at (0, 0), which is half a turn about (30, 30).
    turned.corners[0] = {60, 60};
    turned.corners[1] = {60, 0};
    turned.corners[2] = {0, 0};
    turned.corners[3] = {0, 60};
    turned.sprite = &halves;
    DrawList list;
    list.Add(turned);
    Draw(list);
    EXPECT_TRUE(Near(Pixel(10, kHeight - 30), Color::White(), 0.05f)) << Describe(Pixel(10, kHeight - 30));
    EXPECT_TRUE(Near(Pixel(50, kHeight - 30), Color::Rgb(0, 0, 255), 0.05f))
        << Describe(Pixel(50, kHeight - 30));
}

TEST_F(SdlRendererTest, AClippedCommandDrawsNothingOutsideItsRectangle)
{
    {
        Platform::SdlSoftwareTarget painter(sprites.path(), sprites.path());
        DrawList art;
        art.Add(Box(0, 0, 64, 64, Color::White(), &none));
        std::string error;
        ASSERT_TRUE(painter.WritePng(art, 64, 64, sprites.path() / "square.png", error)) << error;
    }
    const std::string square = "square";
    const std::string text = "WWW";
    const std::string font = "DejaVuSans-Bold";
    const Vector2 zigzag[] = {{-10, 20}, {110, 110}, {-10, 190}};
    // The points go into the list's own store and the command holds just the index of the first
    // one and their count. A line is therefore valid only for the list it was made with, which is
    // why the cases take the list as an argument instead of a finished command.
    const auto line = [&](DrawList& list, float alpha)
    {
        DrawCommand command;
        command.kind = DrawCommand::Kind::Line;
        command.color = red.WithAlpha(alpha);
        command.thickness = 60.0f;
        command.firstPoint = list.AddPoints(zigzag, 3);
        command.pointCount = 3;
        return command;
    };
    const auto turned = [&](const std::string* sprite)
    {
        DrawCommand command = Box(0, 0, 0, 0, red, sprite);
        // A diamond about (50, 100) that reaches 110 to the sides and 160 up and down. It covers
        // the whole clip rectangle, whose corners lie at 30/110 + 50/160 = 0.59 of the way to its
        // edge at most, and it spills over on all four sides, so drawing it unclipped would show.
        command.corners[0] = {50, -60};
        command.corners[1] = {-60, 100};
        command.corners[2] = {50, 260};
        command.corners[3] = {160, 100};
        return command;
    };
    DrawCommand rounded = Box(-5, -5, 110, 210, red, &none);
    rounded.cornerRadius = 30.0f;
    DrawCommand label = Label(100, 200, text, font, 60.0f);
    label.color = red;
    label.shadow = true;
    struct Case
    {
        const char* what;
        std::function<DrawCommand(DrawList&)> make;
    };
    // A clip has to hold for each way of drawing: plain fills, rounded and turned shapes, sprites
    // copied at their size, scaled or turned, glyphs and both kinds of line. The sprite at its own
    // size spans x 30 to 94, so the clip cuts it at its right edge alone; the other boxes reach
    // past the clip on every side.
    const Case cases[] = {
        {"rectangle", [&](DrawList&) { return Box(-5, -5, 110, 210, red, &none); }},
        {"rounded rectangle", [&](DrawList&) { return rounded; }},
        {"turned rectangle", [&](DrawList&) { return turned(&none); }},
        {"scaled sprite", [&](DrawList&) { return Box(-5, -5, 110, 210, red, &square); }},
        {"sprite at its size", [&](DrawList&) { return Box(30, 60, 64, 64, Color::White(), &square); }},
        {"turned sprite", [&](DrawList&) { return turned(&square); }},
        {"text", [&](DrawList&) { return label; }},
        {"line", [&](DrawList& list) { return line(list, 1.0f); }},
        {"see-through line", [&](DrawList& list) { return line(list, 0.6f); }},
    };
    // World x 20..70, y 50..130: picture columns 20..69, rows 70..149.
    const Engine::Rect clip{20, 50, 50, 80};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.PushClip(clip);
        list.Add(c.make(list));
        list.PopClip();
        // An unclipped command after it is drawn whole: the clip ends with its command.
        list.Add(Box(0, 0, 10, 10, Color::Rgb(0, 255, 0), &none));
        Draw(list);
        int outside = 0;
        int inside = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const bool in = x >= 20 && x < 70 && y >= 70 && y < 150;
                // The green box of the unclipped command covers these 10 x 10 pixels. It lies
                // outside the clip on purpose, so it has to be left out of the count or it would
                // be taken for a leak.
                const bool corner = x < 10 && y >= kHeight - 10;
                if (corner)
                {
                    continue;
                }
                const bool drawn = !Near(Pixel(x, y), background);
                outside += !in && drawn ? 1 : 0;
                inside += in && drawn ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0);
        // Without this a command that drew nothing would pass, since it leaves nothing outside the
        // clip either.
        EXPECT_GT(inside, 0);
        EXPECT_TRUE(Near(Pixel(5, kHeight - 5), Color::Rgb(0, 255, 0)));
    }
}

TEST_F(SdlRendererTest, FillAmountDrawsOnlyTheLeftPart)
{
    DrawCommand half = Box(0, 0, 100, 200, red, &none);
    // Half of a box 100 wide fills columns 0 to 49. Column 25 is inside that part and column 75 is
    // beyond it, where the background must show through untouched instead of a darker shade of the
    // bar.
    half.fillAmount = 0.5f;
    DrawList list;
    list.Add(half);
    Draw(list);
    EXPECT_TRUE(Near(Pixel(25, 100), red));
    EXPECT_TRUE(Near(Pixel(75, 100), background));
}

TEST_F(SdlRendererTest, TranslucentColoursBlendOverWhatIsBelow)
{
    DrawList list;
    list.Add(Box(0, 0, 100, 200, Color::White(), &none));
    // Black at half alpha over white gives 0 x 0.5 + 1 x 0.5 = 0.5 on each channel. The tolerance
    // of 0.02 is about five levels, enough for the rounding of alpha and of the blend.
    list.Add(Box(0, 0, 100, 200, Color::Black().WithAlpha(0.5f), &none));
    Draw(list);
    EXPECT_TRUE(Near(Pixel(50, 100), Color{0.5f, 0.5f, 0.5f, 1.0f}, 0.02f)) << Describe(Pixel(50, 100));
}

TEST_F(SdlRendererTest, RotatedQuadsAreDrawnAsTheirShape)
{
    // A diamond touching the middle of each side of a 100 x 100 square at the bottom.
    DrawCommand diamond;
    diamond.corners[0] = {50, 0};
    diamond.corners[1] = {0, 50};
    diamond.corners[2] = {50, 100};
    diamond.corners[3] = {100, 50};
    diamond.color = red;
    diamond.sprite = &none;
    DrawList list;
    list.Add(diamond);
    Draw(list);
    EXPECT_TRUE(Near(Pixel(50, 150), red));
    // These two points are inside the rectangle round the diamond but outside its shape. The first
    // is about 45 from the centre both ways, and 45 + 45 is more than the 50 at which the edge
    // lies. Filling the bounding box instead of the quad would turn them red.
    EXPECT_TRUE(Near(Pixel(5, 195), background));
    EXPECT_TRUE(Near(Pixel(95, 105), background));
}

TEST_F(SdlRendererTest, RoundedRectanglesLeaveTheirCornersOpen)
{
    DrawCommand panel = Box(0, 0, 100, 100, red, &none);
    panel.cornerRadius = 30.0f;
    DrawList list;
    list.Add(panel);
    Draw(list);
    // The panel fills rows 100 to 199 and its top left arc is centred 30 in from both sides. Pixel
    // (1, 101) is about 28.5 away from that centre along each axis, which makes 40, more than the
    // radius of 30, so it stays open. Points in the middle of an edge, such as (50, 101), are on
    // the straight part and must be filled.
    EXPECT_TRUE(Near(Pixel(1, 101), background)) << Describe(Pixel(1, 101));
    EXPECT_TRUE(Near(Pixel(98, 198), background)) << Describe(Pixel(98, 198));
    EXPECT_TRUE(Near(Pixel(50, 101), red));
    EXPECT_TRUE(Near(Pixel(1, 150), red));
    EXPECT_TRUE(Near(Pixel(50, 150), red));
}

TEST_F(SdlRendererTest, PanelsAtAScaledWindowHaveNoSeamColumn)
{
    // The game lays out a 1080 x 1920 canvas; a smaller window scales it, so panels land between
    // pixels. The bottom bar (40, 30, 1000 x 270, corners of 60) and a plain strip beside it, at the
    // window sizes players use; each row across the middle of a panel is its colour from edge to edge.
    struct Case
    {
        int width;
        int height;
        float x, y, w, h, radius;
    };
    for (const Case& c : {Case{720, 1280, 40, 30, 1000, 270, 60}, Case{432, 768, 40, 30, 1000, 270, 60},
                          Case{720, 1280, 50, 1580, 980, 250, 44}, Case{432, 768, 50, 1580, 980, 250, 44},
                          Case{600, 1066, 41, 33, 997, 263, 61}})
    {
        const float scale = static_cast<float>(c.width) / 1080.0f;
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.x));
        DrawCommand panel = Box(c.x * scale, c.y * scale, c.w * scale, c.h * scale, red, &none);
        panel.cornerRadius = c.radius * scale;
        DrawList list;
        list.Add(panel);
        std::string error;
        ASSERT_TRUE(target.Draw(list, c.width, c.height, error)) << error;
        // Rounding inwards leaves just the columns that the panel covers completely. At 720 wide
        // the scale is two thirds: the left edge 26.67 gives column 27, and the right edge 693.33
        // gives 692 as the last one. The columns beyond are covered in part and may be blended, so
        // testing them would report a seam that is a normal soft edge.
        const int left = static_cast<int>(std::ceil(c.x * scale));
        const int right = static_cast<int>(std::floor((c.x + c.w) * scale)) - 1;
        // Top and bottom trade places with the turned axis: the panel's upper edge, y + h, gives
        // the smallest row. Both are rounded inwards, as the columns are.
        const int top = c.height - static_cast<int>(std::floor((c.y + c.h) * scale));
        const int bottom = c.height - static_cast<int>(std::ceil(c.y * scale)) - 1;
        for (const int y : {(top + bottom) / 2, top + 2, bottom - 2})
        {
            // Near the corners the row passes the round edge: only the straight middle part.
            const int inset = y == (top + bottom) / 2 ? 0 : static_cast<int>(std::ceil(c.radius * scale));
            int seams = 0;
            for (int x = left + inset; x <= right - inset; ++x)
            {
                if (!Near(Pixel(x, y), red))
                {
                    ADD_FAILURE_AT(__FILE__, __LINE__)
                        << "column " << x << " of row " << y << " is " << Describe(Pixel(x, y));
                    // The fourth bad column ends this row, to keep a broken panel from flooding
                    // the output. The other two rows are still tested, and the failures already
                    // added count.
                    if (++seams > 3)
                    {
                        break;
                    }
                }
            }
        }
    }
}

TEST_F(SdlRendererTest, LinesAreThickWithRoundEnds)
{
    const Vector2 points[] = {{20, 100}, {80, 100}, {80, 160}};
    DrawCommand line;
    line.kind = DrawCommand::Kind::Line;
    line.color = red;
    line.thickness = 10.0f;
    DrawList list;
    line.firstPoint = list.AddPoints(points, 3);
    line.pointCount = 3;
    list.Add(line);
    Draw(list);
    // World y 100 is picture row 100; y 160 is row 40.
    EXPECT_TRUE(Near(Pixel(50, 100), red));
    // The line is 10 thick, so it reaches 5 to each side of row 100. Row 97 lies inside it and row
    // 90 is clear of it. Pixel (80, 70) is on the upright segment, which runs from row 100 up to
    // row 40.
    EXPECT_TRUE(Near(Pixel(50, 97), red));
    EXPECT_TRUE(Near(Pixel(50, 90), background));
    EXPECT_TRUE(Near(Pixel(80, 70), red));
    // The cap has a radius of 5 about (20, 100), so column 17 is inside and column 12 is not. The
    // centre of pixel (16, 95) is 3.5 and 4.5 away, a distance of 5.7: outside a round cap, but
    // inside a square one of the same reach.
    EXPECT_TRUE(Near(Pixel(17, 100), red)) << "round cap beyond the first point";
    EXPECT_TRUE(Near(Pixel(12, 100), background));
    EXPECT_TRUE(Near(Pixel(16, 95), background)) << "the cap is round, not square";
}

TEST_F(SdlRendererTest, ASeeThroughLineIsEvenlyTranslucentAtItsJoinsAndEdges)
{
    // Over white, a red line at 0.85 shows the same pink on a segment, at a corner and at a middle point,
    // with no dark fringe along its edge.
    const Vector2 points[] = {{20, 100}, {50, 100}, {80, 100}, {80, 160}};
    DrawCommand line;
    line.kind = DrawCommand::Kind::Line;
    line.color = red.WithAlpha(0.85f);
    line.thickness = 30.0f;
    DrawList list;
    list.Add(Box(0, 0, 100, 200, Color::White(), &none));
    line.firstPoint = list.AddPoints(points, 4);
    line.pointCount = 4;
    list.Add(line);
    Draw(list);
    // One layer of red at 0.85 over white leaves 1 - 0.85 = 0.15 of the green and blue. If
    // segments and round joins were blended one after another, the places where they overlap would
    // be covered twice and drop to about 0.02, so the corner and the middle point would stand out.
    const Color pink{1.0f, 0.15f, 0.15f, 1.0f};
    // In order: on the first segment, at the middle point where two segments continue in one
    // direction, at the corner, on the upright segment, at the round start, and three rows inside
    // the edge, which lies at row 85.
    for (const auto& [x, y] : {std::pair{35, 100}, std::pair{50, 100}, std::pair{80, 100}, std::pair{80, 70},
                               std::pair{20, 100}, std::pair{50, 88}})
    {
        EXPECT_TRUE(Near(Pixel(x, y), pink, 0.02f)) << x << ", " << y << ": " << Describe(Pixel(x, y));
    }
    // At the soft edge the colour lies between the line's and the white below it.
    const Color edge = Pixel(50, 85);
    // Red is full in both the line and the white below, so it must stay full wherever the two are
    // mixed. A soft edge blended from black would pull it down, and that would be the dark fringe.
    // Green may lie anywhere from the line's 0.15 up to white.
    EXPECT_GE(edge.g, pink.g - 0.02f) << Describe(edge);
    EXPECT_GE(edge.r, 0.98f) << Describe(edge);
    EXPECT_TRUE(Near(Pixel(50, 80), Color::White()));
}

TEST_F(SdlRendererTest, TextsSitInTheirRectangleAtTheirAlignment)
{
    const std::string text = "Hi";
    const std::string font = "DejaVuSans-Bold";
    struct Case
    {
        Engine::TextAlignment alignment;
        bool left;
        bool top;
    };
    for (const Case& c : {Case{Engine::TextAlignment::TopLeft, true, true},
                          Case{Engine::TextAlignment::BottomRight, false, false},
                          Case{Engine::TextAlignment::Left, true, true}})
    {
        DrawCommand label = Label(100, 200, text, font, 30.0f);
        label.alignment = c.alignment;
        DrawList list;
        list.Add(label);
        Draw(list);
        // The place of the text is judged by which half of the picture holds more of its white
        // pixels, so the test does not depend on exact glyph positions. The sum checked below
        // keeps an empty picture from passing as not being on the left.
        const int leftHalf = CountNear(Color::White(), 0, 50, 0, 200);
        const int rightHalf = CountNear(Color::White(), 50, 100, 0, 200);
        const int topHalf = CountNear(Color::White(), 0, 100, 0, 100);
        const int bottomHalf = CountNear(Color::White(), 0, 100, 100, 200);
        EXPECT_GT(leftHalf + rightHalf, 20) << "the text is drawn";
        EXPECT_EQ(c.left, leftHalf > rightHalf) << static_cast<int>(c.alignment);
        // Left fixes just the horizontal side, so comparing the upper half with the lower one
        // would say nothing certain about it.
        if (c.alignment != Engine::TextAlignment::Left)
        {
            EXPECT_EQ(c.top, topHalf > bottomHalf) << static_cast<int>(c.alignment);
        }
    }
}

TEST_F(SdlRendererTest, TextsInTheirOwnColourLookAsTheirTintedCopiesDid)
{
    // Of old a text was its white line tinted when drawn, and a shadowed one drawn twice: black at 45%
    // of the text's alpha, moved by a twentieth of the size (cut to whole pixels by the software copy),
    // then in its colour. Now a text is rendered in its colour with the shadow composed in and drawn as
    // one plain blend. SDL's plain blend rounds apart from its tinted one by up to 2 levels (as for the
    // sprites' tinted copies), so that is the most a channel may differ; a fading shadowed text keeps its
    // two copies, as one faded copy would not show the shadow through the letters.
    const std::string text = "Wg4"; // one word: never wrapped
    const std::string font = "DejaVuSans-Bold";
    const Color below = Color::Rgb(90, 160, 220);
    struct Case
    {
        float size;
        Color color;
        bool shadow;
    };
    const Case cases[] = {{60.0f, Color::White(), true},
                          {30.0f, Color::Rgb(255, 200, 40), true},
                          {30.0f, Color::Rgb(255, 200, 40), false},
                          {30.0f, Color::Rgb(255, 200, 40).WithAlpha(0.6f), true},
                          {45.0f, Color::Rgb(200, 30, 60).WithAlpha(0.25f), true},
                          {45.0f, Color::Rgb(200, 30, 60).WithAlpha(0.25f), false}};
    // This local name hides the fixture's member. The sprite folder holds no such file, so the box
    // is drawn as its plain tint, which gives both pictures the same flat ground; the lookup
    // leaves a line in the log, and the capture takes it.
    const std::string none = "no_such_sprite";
    Engine::LogCapture log; // the missing sprite's line
    // Clamps to 0 to 1 before rounding to the nearest of 256 levels. The same function turns the
    // colours into SDL's bytes and the new picture back into levels, so the comparison adds no
    // rounding of its own.
    const auto level = [](float v)
    { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const auto sdl = [&](Color color)
    {
        return SDL_Color{static_cast<Uint8>(level(color.r)), static_cast<Uint8>(level(color.g)),
                         static_cast<Uint8>(level(color.b)), static_cast<Uint8>(level(color.a))};
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " px, alpha " << c.color.a << ", shadow " << c.shadow);
        DrawCommand label = Label(100, 200, text, font, c.size);
        label.alignment = Engine::TextAlignment::TopLeft;
        label.color = c.color;
        label.shadow = c.shadow;
        DrawList list;
        list.Add(Box(0, 0, 100, 200, below, &none));
        list.Add(label);
        Draw(list);

        // The reference is drawn straight with SDL into a surface of the same size. The surface is
        // declared before the renderer that draws into it and so outlives it.
        Platform::SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        Platform::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
        std::string error;
        const auto face = Platform::SdlFontFace::Open(
            std::filesystem::path(LINKFALL_DATA_DIR) / "fonts" / (font + ".ttf"), error);
        ASSERT_TRUE(surface && renderer && face && face->SetSize(static_cast<int>(c.size))) << error;
        // The letters are rendered white because a colour modulation multiplies: white times the
        // tint is the tint, whereas letters already in a colour would be darkened by it.
        const Platform::SurfacePtr white = face->Render(text, SDL_Color{255, 255, 255, 255});
        Platform::TexturePtr line(SDL_CreateTextureFromSurface(renderer.get(), white.get()));
        ASSERT_TRUE(line);
        SDL_SetTextureBlendMode(line.get(), SDL_BLENDMODE_BLEND);
        const SDL_Color tint = sdl(c.color);
        const SDL_Color under = sdl(below);
        SDL_SetRenderDrawColor(renderer.get(), under.r, under.g, under.b, 255);
        SDL_RenderClear(renderer.get());
        // The shadow moves by 5% of the font size and by one pixel at least: 3 pixels at size 60,
        // 2.25 at size 45.
        const float offset = std::max(1.0f, c.size * 0.05f);
        const auto w = static_cast<float>(white->w);
        const auto h = static_cast<float>(white->h);
        const SDL_FRect shadow{offset, offset, w, h};
        if (c.shadow)
        {
            // The shadow goes first so that the letters cover it. Its modulation is black at 45%
            // of the text's alpha, cut to a whole number: an alpha of 255 gives 114, and 153, from
            // 0.6, gives 68. The colour set further down replaces both modulations before the same
            // texture is copied again for the letters.
            SDL_SetTextureColorMod(line.get(), 0, 0, 0);
            SDL_SetTextureAlphaMod(line.get(), static_cast<Uint8>(tint.a * 0.45f));
            SDL_RenderCopyF(renderer.get(), line.get(), nullptr, &shadow);
        }
        const SDL_FRect at{0, 0, w, h};
        SDL_SetTextureColorMod(line.get(), tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(line.get(), tint.a);
        SDL_RenderCopyF(renderer.get(), line.get(), nullptr, &at);
        // SDL may hold back queued drawing; presenting carries it out, so it has to come before
        // the surface's pixels are read.
        SDL_RenderPresent(renderer.get());

        int worst = 0;
        int touched = 0;
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                // The pitch is the length of a row in bytes, hence the division by 4 for rows of
                // 32-bit pixels. In ARGB8888 red sits in bits 16 to 23, green in 8 to 15 and blue
                // in 0 to 7, which is what the shifts below take out.
                const Uint32 old = pixels[y * (surface->pitch / 4) + x];
                const Color now = Pixel(x, y);
                worst = std::max({worst, std::abs(static_cast<int>((old >> 16) & 0xFFu) - level(now.r)),
                                  std::abs(static_cast<int>((old >> 8) & 0xFFu) - level(now.g)),
                                  std::abs(static_cast<int>(old & 0xFFu) - level(now.b))});
                // A pixel of the reference counts as touched when its colour differs from the
                // ground; the mask drops the alpha byte, which plays no part in that. Without the
                // count, two pictures that both lack the text would agree perfectly.
                const bool drawn =
                    (old & 0xFFFFFFu) != ((Uint32{under.r} << 16) | (Uint32{under.g} << 8) | under.b);
                touched += drawn ? 1 : 0;
            }
        }
        EXPECT_GT(touched, 100) << "the text and its shadow are drawn";
        EXPECT_LE(worst, 2) << "levels apart on a channel";
    }
}

TEST_F(SdlRendererTest, ALinesRoundEndInItsOwnColourLooksAsTheTintedWhiteDiscDid)
{
    // The line's joins and ends were a white disc tinted when drawn; now the disc is made in the line's
    // colour. A line of one point is its round end alone. As for texts, SDL's plain and tinted blends
    // round up to 2 levels apart.
    const Color below = Color::Rgb(90, 160, 220);
    const std::string none = "no_such_sprite";
    Engine::LogCapture log; // the missing sprite's line
    const auto level = [](float v)
    { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    struct Case
    {
        float thickness;
        Color color;
    };
    for (const Case& c : {Case{40.0f, Color::Rgb(255, 200, 40)}, Case{25.5f, Color::Rgb(200, 30, 60)}})
    {
        SCOPED_TRACE(c.thickness);
        DrawList list;
        list.Add(Box(0, 0, 100, 200, below, &none));
        // The point lies between pixels on purpose, so that both ways of drawing have to place the
        // disc at a fraction of a pixel alike.
        const Vector2 point{47.3f, 120.6f};
        DrawCommand end;
        end.kind = DrawCommand::Kind::Line;
        end.color = c.color;
        end.thickness = c.thickness;
        end.firstPoint = list.AddPoints(&point, 1);
        end.pointCount = 1;
        list.Add(end);
        Draw(list);

        // The white disc as it was made: a one-pixel soft edge, tinted when copied.
        const float radius = c.thickness * 0.5f;
        // The disc is made in whole pixels and then copied into a rectangle of the true size. For
        // a thickness of 25.5 that is a picture 26 wide drawn 25.5 wide, so it is also scaled a
        // little; for 40 both sizes are the same.
        const int diameter = static_cast<int>(std::ceil(radius * 2.0f));
        Platform::SurfacePtr disc(
            SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < diameter; ++y)
        {
            for (int x = 0; x < diameter; ++x)
            {
                const float half = static_cast<float>(diameter) * 0.5f;
                const float dx = static_cast<float>(x) + 0.5f - half;
                const float dy = static_cast<float>(y) + 0.5f - half;
                // Coverage is measured at pixel centres. It is full up to half a pixel inside the
                // rim, zero from half a pixel outside it, and falls evenly between. With a
                // diameter of 40, a centre 20 away from the middle gets 0.5, one 19.5 away gets 1.
                const float coverage = std::clamp(half - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                // Coverage becomes the alpha, while the colour stays white even where alpha is
                // zero. Transparent black pixels at the rim would be mixed in when the disc is
                // scaled and would darken its edge.
                static_cast<Uint32*>(disc->pixels)[y * (disc->pitch / 4) + x] =
                    (static_cast<Uint32>(std::lround(coverage * 255.0f)) << 24) | 0x00FFFFFFu;
            }
        }
        Platform::SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        Platform::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer);
        Platform::TexturePtr white(SDL_CreateTextureFromSurface(renderer.get(), disc.get()));
        SDL_SetTextureBlendMode(white.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer.get(), level(below.r), level(below.g), level(below.b), 255);
        SDL_RenderClear(renderer.get());
        SDL_SetTextureColorMod(white.get(), level(c.color.r), level(c.color.g), level(c.color.b));
        // The rectangle's corner is the centre less the radius, with y turned over for SDL: for a
        // thickness of 40 that is 47.3 - 20 = 27.3 across and 200 - 120.6 - 20 = 59.4 down.
        const SDL_FRect at{point.x - radius, static_cast<float>(kHeight) - point.y - radius, radius * 2.0f,
                           radius * 2.0f};
        SDL_RenderCopyF(renderer.get(), white.get(), nullptr, &at);
        SDL_RenderPresent(renderer.get());

        int worst = 0;
        int touched = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const Uint32 old = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
                const Color now = Pixel(x, y);
                worst = std::max({worst, std::abs(static_cast<int>((old >> 16) & 0xFFu) - level(now.r)),
                                  std::abs(static_cast<int>((old >> 8) & 0xFFu) - level(now.g)),
                                  std::abs(static_cast<int>(old & 0xFFu) - level(now.b))});
                // Green alone is enough to tell the disc from the ground, as the ground has 160
                // there and the two discs have 200 and 30. The smaller disc covers about 510
                // pixels, well above the 300 asked for below.
                touched += (old >> 8 & 0xFFu) != level(below.g) ? 1 : 0;
            }
        }
        EXPECT_GT(touched, 300) << "the disc is drawn";
        EXPECT_LE(worst, 2) << "levels apart on a channel";
    }
}

TEST_F(SdlRendererTest, LongTextsWrapInsideTheirWidth)
{
    const std::string font = "DejaVuSans";
    const auto rowsWithText = [&](const std::string& text)
    {
        DrawCommand label = Label(100, 200, text, font, 20.0f);
        DrawList list;
        list.Add(label);
        Draw(list);
        int rows = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            // A row counts once if it holds at least one nearly white pixel, however many there
            // are. The sum is the height of ink over all lines of text, without the gaps between
            // them, so it grows with the number of lines and not with their length.
            rows += CountNear(Color::White(), 0, kWidth, y, y + 1) > 0 ? 1 : 0;
        }
        return rows;
    };
    const int oneLine = rowsWithText("one");
    EXPECT_GT(oneLine, 5);
    // The measure is relative to the height of one short word, so it holds whatever the font's
    // exact metrics are. A text left on one line would be cut at the box's width and gain little
    // height, while wrapping stacks further lines of ink.
    EXPECT_GT(rowsWithText("one two three four"), oneLine * 2) << "three lines, not one clipped line";
    EXPECT_GT(rowsWithText("one\ntwo"), oneLine * 3 / 2) << "a line break starts a new line";
}

TEST_F(SdlRendererTest, TextCacheKeepsDrawnTextsAndDropsOldOnes)
{
    const std::string text = "Score";
    const std::string font = "DejaVuSans";
    DrawCommand label = Label(100, 50, text, font, 20.0f);
    DrawList withText;
    withText.Add(label);
    // The software renderer keeps a text in each colour it is shown in (drawn untinted, it blends fast).
    for (int i = 0; i < 10; ++i)
    {
        // The red value runs through 0, 40, 80, 120 and 160 and then starts over, so ten draws
        // show five different colours. Ten cached texts would mean that the second round found
        // nothing; one would mean that the colour was left out of the key.
        label.color = Color::Rgb(i % 5 * 40, 0, 0);
        withText.Clear();
        withText.Add(label);
        Draw(withText);
    }
    ASSERT_NE(target.drawer(), nullptr);
    EXPECT_EQ(target.drawer()->cachedTextCount(), 5) << "a colour shown again reuses its cached text";
    const DrawList empty;
    // A text leaves the cache after it has gone undrawn for some frames, so frames without it have
    // to be drawn for that to happen; the passing of time or asking for the count does not do it.
    // After 400 empty ones none may be left.
    for (int i = 0; i < 400; ++i)
    {
        Draw(empty);
    }
    EXPECT_EQ(target.drawer()->cachedTextCount(), 0);
}

TEST_F(SdlRendererTest, AMissingFontDrawsNothingAndDoesNotCrash)
{
    Engine::LogCapture log;
    const std::string text = "x";
    const std::string font = "NoSuchFont";
    DrawCommand label = Label(100, 200, text, font, 20.0f);
    DrawList list;
    list.Add(label);
    Draw(list);
    // The missing font must cost no more than its own text: the draw still succeeds, which Draw
    // asserts, the middle of the label keeps the clear colour, and the log says something about
    // it.
    EXPECT_TRUE(Near(Pixel(50, 100), background));
    EXPECT_FALSE(log.Lines().empty());
}

namespace
{

// Frames of a board: a grid of balls, one ball of the hint pulsing, a column falling, a chain line
// growing, and a popup opening over a dimmed screen. Each is drawn once whole and once only where it
// changed since the last; the two pictures must match pixel for pixel.
class PartialRedrawTest : public ::testing::Test
{
protected:
    static constexpr int kPictureWidth = 540;
    static constexpr int kPictureHeight = 960;

    PartialRedrawTest() : partial(SpriteFolder(), FontFolder()), whole(SpriteFolder(), FontFolder()) {}

    static std::filesystem::path SpriteFolder()
    {
        return std::filesystem::path(LINKFALL_ASSET_DIR) / "sprites";
    }
    static std::filesystem::path FontFolder() { return std::filesystem::path(LINKFALL_DATA_DIR) / "fonts"; }

    void SetUp() override
    {
        ASSERT_TRUE(app.ok()) << app.error();
        // The pictures are made by the build, so a tree without them skips these tests instead of
        // failing. The skip comes after the check on SDL, so a broken SDL is still reported.
        if (!std::filesystem::exists(SpriteFolder() / "ball.bmp"))
        {
            GTEST_SKIP() << "the generated sprites are not built";
        }
    }

    static DrawCommand Quad(Vector2 centre, Vector2 size, float degrees, Color color,
                            const std::string* sprite)
    {
        const float radians = degrees * 3.14159265f / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // The corners run bottom left, top left, top right, bottom right, as offsets from the
        // centre in parts of the size. They are scaled first and turned afterwards, anticlockwise
        // for positive degrees with y up; turning first would skew a quad whose sides differ. With
        // no turn, a size of 90 at (270, 560) puts the first corner at (225, 515).
        const Vector2 offsets[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
        DrawCommand command;
        for (int i = 0; i < 4; ++i)
        {
            const float x = offsets[i].x * size.x;
            const float y = offsets[i].y * size.y;
            command.corners[i] = {centre.x + x * c - y * s, centre.y + x * s + y * c};
        }
        command.color = color;
        command.sprite = sprite;
        return command;
    }

    // One frame at step t (0, 1, 2, ...): what the game's scene would collect.
    DrawList Frame(int t) const
    {
        DrawList list;
        list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
        DrawCommand bar = Quad({270.0f, 900.0f}, {500.0f, 60.0f}, 0.0f, Color{0.2f, 0.3f, 0.5f, 0.8f}, &none);
        bar.cornerRadius = 14.0f;
        list.Add(bar);
        DrawCommand moves = Quad({270.0f, 900.0f}, {300.0f, 50.0f}, 0.0f, Color::White(), nullptr);
        moves.kind = DrawCommand::Kind::Text;
        // Commands point at strings that belong to the fixture, so lists from two calls share the
        // same addresses and stay valid for the whole test. The text changes at step 6 by pointing
        // at another string, not by editing the old one, which the list already shown still refers
        // to.
        moves.text = t < 6 ? &movesText : &fewerMovesText;
        moves.font = &font;
        moves.fontSize = 30.0f;
        moves.shadow = true;
        list.Add(moves);
        const Color colours[3] = {
            {0.9f, 0.3f, 0.3f, 1.0f}, {0.3f, 0.8f, 0.4f, 1.0f}, {0.3f, 0.5f, 0.95f, 1.0f}};
        for (int row = 0; row < 7; ++row)
        {
            for (int column = 0; column < 6; ++column)
            {
                Vector2 centre{60.0f + 84.0f * static_cast<float>(column),
                               160.0f + 84.0f * static_cast<float>(row)};
                float size = 70.0f;
                if (row == 2 && column == 3)
                {
                    size *= 1.0f + 0.15f * std::sin(0.7f * static_cast<float>(t)); // the pulsing hint
                }
                if (column == 1 && row >= 4)
                {
                    // The upper three balls of the second column start 120 too high and drop 17.3
                    // a step: 16.2 is left at step 6, and from step 7 on the maximum holds them in
                    // their places. The odd speed makes them stop at fractions of a pixel on the
                    // way.
                    centre.y += std::max(0.0f, 120.0f - 17.3f * static_cast<float>(t)); // falling in
                }
                list.Add(Quad(centre, {size, size}, 0.0f, colours[(row + column) % 3], &ball));
            }
        }
        if (t >= 2)
        {
            const Vector2 chain[4] = {{60.0f, 160.0f}, {144.0f, 160.0f}, {144.0f, 244.0f}, {228.0f, 328.0f}};
            // The chain shows 2 points at step 2, 3 at step 3 and all 4 from step 4 on. Its alpha
            // alternates as well, so both the solid and the see-through way of drawing lines are
            // compared while the line changes.
            const int count = std::min(4, t - 0);
            DrawCommand line;
            line.kind = DrawCommand::Kind::Line;
            line.color = t % 2 == 0 ? Color{0.9f, 0.3f, 0.3f, 1.0f} : Color{0.9f, 0.3f, 0.3f, 0.7f};
            line.thickness = 11.0f;
            line.firstPoint = list.AddPoints(chain, count);
            line.pointCount = count;
            list.Add(line);
        }
        if (t >= 5)
        {
            // The popup: a dim layer fading in and a panel growing and turning into place.
            const float open = std::min(1.0f, static_cast<float>(t - 5) / 4.0f);
            // The popup opens in quarters, from 0 at step 5 to 1 at step 9. At step 5 the dimmer
            // has no alpha, and the panel and the star have no size: commands that are in the list
            // but show nothing, which partial drawing has to get through too. From then on the
            // dimmer changes the whole picture until step 9.
            list.Add(
                Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color{0.0f, 0.0f, 0.0f, 0.6f * open}, &none));
            DrawCommand panel = Quad({270.0f, 500.0f}, {400.0f * open, 300.0f * open}, 0.0f,
                                     Color{0.95f, 0.95f, 1.0f, 1.0f}, &none);
            panel.cornerRadius = 24.0f * open;
            list.Add(panel);
            list.Add(Quad({270.0f, 560.0f}, {90.0f * open, 90.0f * open}, 10.0f * (1.0f - open),
                          Color::White(), &star));
            DrawCommand title =
                Quad({270.0f, 450.0f}, {360.0f * open, 80.0f}, 0.0f, Color{0.1f, 0.1f, 0.2f, open}, nullptr);
            title.kind = DrawCommand::Kind::Text;
            title.text = &titleText;
            title.font = &font;
            title.fontSize = 36.0f;
            list.Add(title);
        }
        return list;
    }

    /** draws next over shown only where it changed, and next whole, and expects the same pixels; regions (may
     *  be null) gets what the partial drawing covered */
    void ExpectPartialMatchesWhole(const DrawList& shown, const DrawList& next, int t,
                                   std::vector<SDL_Rect>* regions = nullptr)
    {
        // The partial target must already hold the picture of shown, from a whole draw or from the
        // step before, since it touches only what differs between the two lists. The whole target
        // needs no such history and serves as the reference.
        EXPECT_TRUE(Support::PartialMatchesWhole(partial, whole, shown, next, kPictureWidth, kPictureHeight,
                                                 t, regions));
    }

    Platform::SdlApp app{Platform::SdlApp::Mode::Headless};
    Platform::SdlSoftwareTarget partial;
    Platform::SdlSoftwareTarget whole;
    const std::string background = "background";
    const std::string ball = "ball";
    const std::string star = "star";
    const std::string glow = "ball_glow";
    const std::string none;
    const std::string font = "DejaVuSans-Bold";
    const std::string movesText = "Moves 12";
    const std::string fewerMovesText = "Moves 11";
    const std::string titleText = "Level complete";
};

TEST_F(PartialRedrawTest, EachFrameDrawnOnlyWhereItChangedMatchesAWholeRedraw)
{
    std::string error;
    DrawList shown = Frame(0);
    ASSERT_TRUE(partial.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
    const long long full = static_cast<long long>(kPictureWidth) * kPictureHeight;
    for (int t = 1; t < 14; ++t)
    {
        const DrawList next = Frame(t);
        std::vector<SDL_Rect> regions;
        // The regions are collected on the way to show that the saving is real. Comparing pixels
        // alone would also pass if partial drawing simply redrew everything.
        ASSERT_NO_FATAL_FAILURE(ExpectPartialMatchesWhole(shown, next, t, &regions));
        long long drawn = 0;
        for (const SDL_Rect& r : regions)
        {
            drawn += static_cast<long long>(r.w) * r.h;
        }
        // Up to step 4 the changes are small: the hint, the falling column and the line. The limit
        // is a quarter of 540 x 960 pixels, which is 129600. From step 5 the dimmer covers the
        // screen, so the area says nothing more. Overlapping regions would be counted twice, which
        // makes the check stricter.
        if (t < 5)
        {
            EXPECT_LT(drawn, full / 4)
                << "frame " << t << ": the board moved a little, most of it is left alone";
        }
        shown = next;
    }
}

TEST_F(PartialRedrawTest, WhatAnOpaquePictureLeavesUncoveredIsStillDrawn)
{
    // An opaque picture smaller than the output with a ball crossing its edge: a region it covers whole
    // skips what lies beneath, one it covers in part must not.
    const auto frame = [this](int t)
    {
        DrawList list;
        list.Add(Quad({100.0f, 100.0f}, {60.0f, 60.0f}, 0.0f, Color{0.3f, 0.8f, 0.4f, 1.0f}, &ball));
        // The picture covers x 120 to 420 and y 280 to 680. The ball drawn before it stays clear
        // of it at the lower left, so it must survive; it would be lost if a list were cut off at
        // the opaque picture without looking at what that picture covers.
        list.Add(Quad({270.0f, 480.0f}, {300.0f, 400.0f}, 0.0f, Color::White(), &background));
        // The red ball starts across the left edge, at x 55 to 125, passes over the picture,
        // begins to cross the right edge at step 13 and is wholly past it from step 16. The other
        // ball starts across the lower edge, at y 275 to 325. Together they give regions outside,
        // across and inside the picture.
        list.Add(Quad({90.0f + 23.0f * static_cast<float>(t), 480.0f + 7.0f * static_cast<float>(t)},
                      {70.0f, 70.0f}, 0.0f, Color{0.9f, 0.3f, 0.3f, 1.0f}, &ball));
        list.Add(Quad({270.0f, 300.0f + 11.0f * static_cast<float>(t)}, {50.0f, 50.0f}, 0.0f,
                      Color{0.3f, 0.5f, 0.95f, 1.0f}, &ball));
        return list;
    };
    std::string error;
    DrawList shown = frame(0);
    ASSERT_TRUE(partial.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
    for (int t = 1; t < 20; ++t)
    {
        const DrawList next = frame(t);
        ASSERT_NO_FATAL_FAILURE(ExpectPartialMatchesWhole(shown, next, t));
        shown = next;
    }
}

TEST_F(PartialRedrawTest, AStillLayerUnderMovingBallsIsKeptAndDroppedWhenItChanges)
{
    // Cells under falling balls: long runs of frames where only the balls move (the still commands are
    // then kept as one picture), broken by a change of a cell under them and by a cell added.
    const auto frame = [this](int t)
    {
        DrawList list;
        list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
        DrawCommand panel =
            Quad({270.0f, 400.0f}, {520.0f, 600.0f}, 0.0f, Color{0.1f, 0.1f, 0.3f, 0.4f}, &none);
        panel.cornerRadius = 20.0f;
        list.Add(panel);
        for (int cell = 0; cell < 6; ++cell)
        {
            // At step 25 one cell changes colour and keeps the new one, so the layer has to give
            // up what it held there and can take the cell in again later. At step 40 a cell is
            // added after the others and before the balls, which moves the balls' places in the
            // list.
            const float tone = t >= 25 && cell == 2 ? 0.9f : 0.5f;
            list.Add(Quad({60.0f + 84.0f * static_cast<float>(cell), 300.0f}, {80.0f, 80.0f}, 0.0f,
                          Color{tone, 0.5f, 0.6f, 0.7f}, &ball));
        }
        if (t >= 40)
        {
            list.Add(Quad({270.0f, 600.0f}, {80.0f, 80.0f}, 0.0f, Color{0.5f, 0.9f, 0.6f, 0.7f}, &ball));
        }
        for (int column = 0; column < 3; ++column)
        {
            // The balls fall 9 a step and jump back to 700 after 60 steps. They are 5 steps apart,
            // so within this test the third column jumps at step 50 and the second at step 55,
            // while the first does not. Such a jump leaves two separate places to redraw, the old
            // one and the new one.
            const float y = 700.0f - 9.0f * static_cast<float>((t + 5 * column) % 60);
            list.Add(Quad({60.0f + 168.0f * static_cast<float>(column), y}, {70.0f, 70.0f}, 0.0f,
                          Color{0.9f, 0.3f, 0.3f, 1.0f}, &ball));
        }
        return list;
    };
    std::string error;
    DrawList shown = frame(0);
    ASSERT_TRUE(partial.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
    for (int t = 1; t < 60; ++t)
    {
        const DrawList next = frame(t);
        ASSERT_NO_FATAL_FAILURE(ExpectPartialMatchesWhole(shown, next, t));
        shown = next;
    }
}

TEST_F(PartialRedrawTest, FadingDimmersPanelsAndTextsOverTheStillLayerMatchAWholeRedraw)
{
    // Translucent fills and texts are blended into the output by our own loops, while the still layer
    // under a moving ball holds the same commands drawn by SDL: a popup's dimmer fading in and out over
    // the board, with a title fading with it, over panels, cells and texts that stand still.
    const std::string caption = "Moves 12";
    const std::string title = "Level complete";
    const auto frame = [&](int t)
    {
        DrawList list;
        list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
        DrawCommand panel =
            Quad({270.0f, 820.0f}, {500.0f, 160.0f}, 0.0f, Color{0.1f, 0.15f, 0.4f, 0.55f}, &none);
        panel.cornerRadius = 30.0f;
        list.Add(panel);
        for (int cell = 0; cell < 6; ++cell)
        {
            // The cells' alpha rises from 0.2 to 0.7, so that rounding in the blend is compared at
            // several strengths and not just at one that happens to agree.
            list.Add(Quad({60.0f + 84.0f * static_cast<float>(cell), 300.0f}, {80.0f, 80.0f}, 0.0f,
                          Color{1.0f, 1.0f, 1.0f, 0.2f + 0.1f * static_cast<float>(cell)}, &none));
        }
        // Texts that stand still: in their colour, with a shadow and fading, and tinted without one.
        const Color textColours[3] = {
            {1.0f, 0.9f, 0.3f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.6f}, {0.3f, 0.9f, 0.8f, 0.7f}};
        for (int i = 0; i < 3; ++i)
        {
            DrawCommand text = Quad({270.0f, 860.0f - 40.0f * static_cast<float>(i)}, {400.0f, 40.0f}, 0.0f,
                                    textColours[i], nullptr);
            text.kind = DrawCommand::Kind::Text;
            text.text = &caption;
            text.font = &font;
            text.fontSize = 28.0f;
            text.shadow = i < 2;
            list.Add(text);
        }
        // A ball crossing the panel, the texts and the cells: regions over what the layer holds.
        const float x = 30.0f + 11.0f * static_cast<float>(t % 45);
        list.Add(Quad({x, 300.0f + 6.0f * static_cast<float>(t % 90)}, {70.0f, 70.0f}, 0.0f,
                      Color{0.9f, 0.3f, 0.3f, 1.0f}, &ball));
        if (t >= 35)
        {
            // This value goes from 1 at step 35 down to 0 at step 43 and back to 1 at step 51, and
            // shown is its opposite. The dimmer is strongest at step 43, with an alpha of 0.6.
            // From step 51 on it stays in the list with an alpha of zero.
            const float open = std::min(1.0f, std::fabs(static_cast<float>(t - 35) - 8.0f) / 8.0f);
            const float shown = 1.0f - open; // in and out again
            list.Add(
                Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color{0.0f, 0.0f, 0.0f, 0.6f * shown}, &none));
            DrawCommand heading =
                Quad({270.0f, 520.0f}, {400.0f, 80.0f}, 0.0f, Color{1.0f, 0.95f, 0.8f, shown}, nullptr);
            heading.kind = DrawCommand::Kind::Text;
            heading.text = &title;
            heading.font = &font;
            heading.fontSize = 36.0f;
            heading.shadow = true;
            list.Add(heading);
        }
        return list;
    };
    std::string error;
    DrawList shown = frame(0);
    ASSERT_TRUE(partial.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
    std::size_t mostHeld = 0;
    for (int t = 1; t < 56; ++t)
    {
        const DrawList next = frame(t);
        ASSERT_NO_FATAL_FAILURE(ExpectPartialMatchesWhole(shown, next, t));
        // The highest count is kept because the number held may fall again when the dimmer and its
        // title come in. Eleven commands stand still here: the background, the panel, six cells
        // and three texts.
        mostHeld = std::max(mostHeld, partial.drawer()->layerCommandCount());
        shown = next;
    }
    EXPECT_GE(mostHeld, 10u) << "the panel, the cells and the texts joined the still layer";
}

TEST_F(PartialRedrawTest, TheStillLayerHoldsWhatNothingMovingBeforeItOverlaps)
{
    // Each case runs its frames drawn only where they changed and compares each with a whole redraw; at
    // the end, the layer must hold every command but the given number (the ones still moving), or the
    // regions blend them again each frame.
    const Color glass{0.5f, 0.5f, 0.6f, 0.4f};
    const Color red{0.9f, 0.3f, 0.3f, 1.0f};
    const Color blue{0.3f, 0.5f, 0.95f, 1.0f};
    const auto base = [this, glass](DrawList& list)
    {
        // Fourteen commands that stand still in every case: the background, the bar and twelve
        // cells in two rows, 84 apart. What a case adds after them can overlap the cells, so the
        // order of drawing matters.
        list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
        DrawCommand bar =
            Quad({270.0f, 880.0f}, {500.0f, 100.0f}, 0.0f, Color{0.2f, 0.3f, 0.5f, 0.8f}, &none);
        bar.cornerRadius = 14.0f;
        list.Add(bar);
        for (int cell = 0; cell < 12; ++cell)
        {
            list.Add(Quad({60.0f + 84.0f * static_cast<float>(cell % 6),
                           300.0f + 84.0f * static_cast<float>(cell >= 6 ? 1 : 0)},
                          {80.0f, 80.0f}, 0.0f, glass, &none));
        }
    };
    const auto text = [this](const std::string& words, Vector2 centre)
    {
        DrawCommand label = Quad(centre, {200.0f, 50.0f}, 0.0f, Color::White(), nullptr);
        label.kind = DrawCommand::Kind::Text;
        label.text = &words;
        label.font = &font;
        label.fontSize = 30.0f;
        label.shadow = true;
        return label;
    };
    struct Case
    {
        const char* name;
        int frames;
        std::function<DrawList(int)> frame;
        // One in each case. It is compared with the length of the last list less the number of
        // commands in the layer, so both a still command left out and a moving one taken in would
        // change the result.
        std::size_t outsideAtEnd; // commands the layer must not hold after the last frame
    };
    const Case cases[] = {
        {"a counter early in the order changes every frame beside a still caption, cells and balls", 40,
         [&](int t)
         {
             DrawList list;
             base(list);
             // The counter's box spans x 60 to 260 and the caption's 290 to 490, so they do not
             // overlap. The caption and the balls may therefore join the layer although a command
             // before them keeps changing. A layer that stopped at the first moving command would
             // miss them.
             list.Add(text(t % 2 == 0 ? movesText : fewerMovesText, {160.0f, 880.0f}));
             list.Add(text(titleText, {390.0f, 880.0f}));
             for (int index = 0; index < 12; ++index)
             {
                 list.Add(Quad({60.0f + 84.0f * static_cast<float>(index % 6),
                                300.0f + 84.0f * static_cast<float>(index >= 6 ? 1 : 0)},
                               {60.0f, 60.0f}, 0.0f, index % 2 == 0 ? red : blue, &ball));
             }
             return list;
         },
         1},
        {"a ball slides under a still panel drawn after it and out again", 60,
         [&](int t)
         {
             DrawList list;
             base(list);
             // The ball's path is under the panel from step 12 to step 26; the panel is drawn
             // later and must stay on top meanwhile. By step 45 the ball has left the picture on
             // the right but is still in the list and still moving, so it remains the one command
             // outside the layer. The blue ball sits lower than the path and is not touched.
             list.Add(
                 Quad({40.0f + 12.0f * static_cast<float>(t), 384.0f}, {60.0f, 60.0f}, 0.0f, red, &ball));
             list.Add(Quad({270.0f, 384.0f}, {120.0f, 120.0f}, 0.0f, Color{0.1f, 0.1f, 0.3f, 0.5f}, &none));
             list.Add(Quad({144.0f, 300.0f}, {60.0f, 60.0f}, 0.0f, blue, &ball));
             return list;
         },
         1},
        {"a ball falls and stops; the ring and see-through line over it join the layer after it", 100,
         [&](int t)
         {
             DrawList list;
             base(list);
             // 14 a step from a height of 200 brings the ball to rest at step 15. The ring and the
             // line are drawn over it and stand still from the start, but while the ball moves
             // beneath them they cannot be part of a picture laid under it. The blue ball pulses
             // to the end and is the one left out.
             const float fall = std::max(0.0f, 200.0f - 14.0f * static_cast<float>(t));
             list.Add(Quad({144.0f, 384.0f + fall}, {60.0f, 60.0f}, 0.0f, red, &ball));
             const float pulse = 60.0f * (1.0f + 0.15f * std::sin(0.5f * static_cast<float>(t)));
             list.Add(Quad({396.0f, 300.0f}, {pulse, pulse}, 0.0f, blue, &ball));
             list.Add(Quad({144.0f, 384.0f}, {76.0f, 76.0f}, 0.0f, Color::White().WithAlpha(0.5f), &glow));
             const Vector2 chain[3] = {{60.0f, 384.0f}, {144.0f, 384.0f}, {228.0f, 468.0f}};
             DrawCommand line;
             line.kind = DrawCommand::Kind::Line;
             line.color = Color{0.9f, 0.3f, 0.3f, 0.7f};
             line.thickness = 11.0f;
             line.firstPoint = list.AddPoints(chain, 3);
             line.pointCount = 3;
             list.Add(line);
             return list;
         },
         1},
        {"a ball falls and stops, joins the layer over what it holds there, and a spark crosses it later",
         110,
         [&](int t)
         {
             DrawList list;
             base(list);
             const float fall = std::max(0.0f, 200.0f - 14.0f * static_cast<float>(t));
             list.Add(Quad({144.0f, 384.0f + fall}, {60.0f, 60.0f}, 0.0f, red, &ball));
             // The spark rests at x 60 until step 60 and then moves 6 a step, so it reaches the
             // ball at step 68 and is past it after step 80. By then the ball has long joined the
             // layer, and each region along the way has to show it together with the cell and
             // background beneath it.
             list.Add(Quad({60.0f + 6.0f * static_cast<float>(std::max(0, t - 60)), 390.0f}, {24.0f, 24.0f},
                           0.0f, Color::White().WithAlpha(0.8f), &glow));
             return list;
         },
         1},
        {"a held ball moves off, taking the ring over it along; another goes and a new one comes", 80,
         [&](int t)
         {
             DrawList list;
             base(list);
             // The ball leaves the layer at step 31, when its first move uncovers the cell it lay
             // on. The ring is drawn after it and overlaps it, so it has to leave too and come
             // back when the ball is clear. The ball goes on to the last frame and is the one
             // outside.
             const float slide = std::max(0.0f, 9.0f * static_cast<float>(t - 30));
             list.Add(Quad({144.0f + slide, 384.0f}, {60.0f, 60.0f}, 0.0f, red, &ball));
             list.Add(Quad({144.0f, 384.0f}, {76.0f, 76.0f}, 0.0f, Color::White().WithAlpha(0.5f), &glow));
             if (t < 35)
             {
                 // This ball is in the list up to step 34, and another one comes in at step 40.
                 // Each change moves the last ball's place in the list, though it stands still
                 // itself; it must remain known as the same command.
                 list.Add(Quad({60.0f, 300.0f}, {60.0f, 60.0f}, 0.0f, blue, &ball)); // collected
             }
             if (t >= 40)
             {
                 list.Add(Quad({480.0f, 300.0f}, {60.0f, 60.0f}, 0.0f, blue, &ball)); // refilled
             }
             list.Add(Quad({228.0f, 300.0f}, {60.0f, 60.0f}, 0.0f, red, &ball));
             return list;
         },
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        DrawList shown = c.frame(0);
        ASSERT_TRUE(partial.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
        for (int t = 1; t <= c.frames; ++t)
        {
            DrawList next = c.frame(t);
            ASSERT_NO_FATAL_FAILURE(ExpectPartialMatchesWhole(shown, next, t));
            shown = std::move(next);
        }
        // After the loop shown is the last list drawn, so its length belongs to the same frame as
        // the layer's count. For the first case that is 28 commands, of which the layer must hold
        // 27.
        EXPECT_EQ(shown.commands().size() - partial.drawer()->layerCommandCount(), c.outsideAtEnd);
    }
}

TEST_F(PartialRedrawTest, AHintThatPulsesAgainAndAgainDoesNotRebuildTheStillLayerEachTime)
{
    // The idle hint: a ball early in the list pulses, then a later one pulses for a while (the layer
    // may grow over the first meanwhile), then all stand still for a pass, and the same balls pulse
    // again. The first passes may cost a rebuild or two; then the layer must stop growing over a ball
    // that pulses again on every pass, each time taking the whole layer with it.
    const auto frame = [this](int t)
    {
        DrawList list;
        list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
        for (int cell = 0; cell < 12; ++cell)
        {
            list.Add(Quad({60.0f + 84.0f * static_cast<float>(cell % 6), 300.0f + 84.0f * (cell / 6.0f)},
                          {80.0f, 80.0f}, 0.0f, Color{0.5f, 0.5f, 0.6f, 0.3f}, &ball));
        }
        // The factor is 1 outside the phase and rises to 1.2 in the middle of it. The ball at
        // index 2 pulses in steps 1 to 15 and the one at index 10 in steps 17 to 61. At step 62
        // both are back at their normal size, so a pass ends on the picture that the next one
        // starts from.
        const auto pulse = [](int phase, int length)
        { return phase > 0 && phase < length ? 1.0f + 0.2f * std::sin(3.14159f * phase / length) : 1.0f; };
        for (int index = 0; index < 12; ++index)
        {
            float size = 70.0f;
            if (index == 2)
            {
                size *= pulse(t, 16);
            }
            else if (index == 10)
            {
                size *= pulse(t - 16, 46);
            }
            const int row = index / 6;
            list.Add(Quad(
                {60.0f + 84.0f * static_cast<float>(index % 6), 300.0f + 84.0f * static_cast<float>(row)},
                {size, size}, 0.0f, Color{0.3f, 0.5f, 0.95f, 1.0f}, &ball));
        }
        return list;
    };
    std::string error;
    DrawList shown = frame(0);
    ASSERT_TRUE(partial.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
    long long afterSecondPass = 0;
    long long layerPixelsAfterSecondPass = 0;
    for (int pass = 0; pass < 12; ++pass)
    {
        // The pass's still frames are not drawn: the window sleeps through them.
        for (int t = 1; t <= 62; ++t)
        {
            const DrawList next = frame(t);
            // The frames are drawn without being compared, as this test is about how often the
            // layer is rebuilt. Errors in the picture would stay on the partial target, where the
            // single comparison after the last pass looks for them.
            ASSERT_TRUE(partial.DrawChanged(shown, next, kPictureWidth, kPictureHeight, error)) << error;
            shown = next;
        }
        // The counters are totals since the target was made. Their values after the second pass,
        // index 1, are the starting point, so what the layer costs while it settles is not held
        // against the ten passes that follow.
        if (pass == 1)
        {
            afterSecondPass = partial.drawer()->layerBuilds();
            layerPixelsAfterSecondPass = partial.drawer()->layerPixels();
        }
    }
    ASSERT_TRUE(whole.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
    int x = 0;
    int y = 0;
    EXPECT_TRUE(partial.SamePixels(whole, x, y)) << "first difference at " << x << ", " << y;
    // Two builds are allowed for the ten passes together, far from one for each. The pixels drawn
    // for the layer are limited as well, to a quarter of one picture, because redrawing parts of
    // it again and again would not show in the number of builds.
    EXPECT_LE(partial.drawer()->layerBuilds() - afterSecondPass, 2)
        << "ten more passes of the same hint rebuilt the still layer again and again";
    EXPECT_LT(partial.drawer()->layerPixels() - layerPixelsAfterSecondPass,
              kPictureWidth * kPictureHeight / 4)
        << "ten more passes of the same hint drew the still layer again where the balls pulse each time";
}

TEST_F(PartialRedrawTest, AStillTileLetGoIsDrawnAgainWholeWhenARegionNeedsIt)
{
    // A ball crosses the lower right of the board, where a panel, texts and a see-through line stand still
    // over the background; then it moves only at the upper left for longer than a tile unread is kept, and
    // comes back. The tiles of the lower right are let go meanwhile and drawn again from the still
    // commands: each frame after it must equal a whole redraw.
    const std::string caption = "Moves 12";
    const Vector2 path[3] = {{300.0f, 150.0f}, {420.0f, 330.0f}, {500.0f, 120.0f}};
    const auto frame = [&](int t)
    {
        DrawList list;
        list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
        DrawCommand panel =
            Quad({390.0f, 230.0f}, {260.0f, 220.0f}, 0.0f, Color{0.1f, 0.15f, 0.4f, 0.55f}, &none);
        panel.cornerRadius = 26.0f;
        list.Add(panel);
        DrawCommand text =
            Quad({390.0f, 250.0f}, {240.0f, 40.0f}, 0.0f, Color{1.0f, 0.9f, 0.3f, 1.0f}, nullptr);
        text.kind = DrawCommand::Kind::Text;
        text.text = &caption;
        text.font = &font;
        text.fontSize = 28.0f;
        text.shadow = true;
        list.Add(text);
        DrawCommand line;
        line.kind = DrawCommand::Kind::Line;
        line.color = Color{0.3f, 0.8f, 0.4f, 0.7f};
        line.thickness = 13.0f;
        line.firstPoint = list.AddPoints(path, 3);
        line.pointCount = 3;
        list.Add(line);
        // Between the two crossings the ball goes round in steps of 20 at a height of 880, which
        // is picture row 80. Something has to change in each frame, or no region would be drawn
        // and the layer's tiles would not be read at all.
        Vector2 centre{60.0f + 3.0f * static_cast<float>(t % 20), 880.0f}; // the upper left
        if (t < 30 || t >= 300)
        {
            // Steps 0 to 29 and 300 to 329 give the same way, as 300 is a multiple of 30. It runs
            // from (280, 100) to about (502, 351), so the second crossing needs the places that
            // the first one read.
            const float along = static_cast<float>(t % 30) / 30.0f;
            centre = {280.0f + 230.0f * along, 100.0f + 260.0f * along};
        }
        list.Add(Quad(centre, {70.0f, 70.0f}, 0.0f, Color{0.9f, 0.3f, 0.3f, 1.0f}, &ball));
        return list;
    };
    std::string error;
    DrawList shown = frame(0);
    ASSERT_TRUE(partial.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
    int heldAcross = 0;
    for (int t = 1; t < 330; ++t)
    {
        const DrawList next = frame(t);
        if (t < 30 || t >= 300)
        {
            ASSERT_NO_FATAL_FAILURE(ExpectPartialMatchesWhole(shown, next, t));
        }
        else
        {
            // The long stretch at the upper left is drawn but not compared, since it serves just
            // to let time pass for the tiles. It must still go through the partial target frame by
            // frame, or shown would not be what that target holds at step 300.
            ASSERT_TRUE(partial.DrawChanged(shown, next, kPictureWidth, kPictureHeight, error)) << error;
        }
        if (t == 29)
        {
            // The count at the end of the first crossing, before the ball goes away. It is kept to
            // show at step 299 that there really were tiles to let go; without it a layer that
            // made no tiles would pass the limit of two.
            heldAcross = partial.drawer()->layerTilesHeld();
        }
        if (t == 299)
        {
            EXPECT_LE(partial.drawer()->layerTilesHeld(), 2)
                << "only the tiles at the upper left were read in the last seconds";
            EXPECT_GT(heldAcross, 4) << "the ball's way across the lower right read several tiles";
        }
        shown = next;
    }
}

TEST_F(PartialRedrawTest, ADimmerFadingOverTheWholeScreenDrawsWhatNoTileHoldsWithoutMakingTiles)
{
    // A ball moves at the upper left, so only the tiles there are held; then a dimmer fades in over the whole
    // picture. The tiles held are copied, the rest is drawn as it is, and the frames equal whole redraws.
    const auto frame = [&](int t)
    {
        DrawList list;
        list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
        DrawCommand panel =
            Quad({270.0f, 300.0f}, {480.0f, 300.0f}, 0.0f, Color{0.1f, 0.15f, 0.4f, 0.55f}, &none);
        panel.cornerRadius = 26.0f;
        list.Add(panel);
        list.Add(Quad({60.0f + 3.0f * static_cast<float>(t), 880.0f}, {70.0f, 70.0f}, 0.0f,
                      Color{0.9f, 0.3f, 0.3f, 1.0f}, &ball));
        if (t >= 6)
        {
            // The alpha goes from 0.1 at step 6 to 0.6 at step 11. Each step changes the whole
            // picture, so the region is the full output, of which the tiles held cover just a
            // part.
            const float alpha = 0.1f * static_cast<float>(t - 5);
            list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color{0.0f, 0.0f, 0.0f, alpha}, &none));
        }
        return list;
    };
    std::string error;
    DrawList shown = frame(0);
    ASSERT_TRUE(partial.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
    int heldBefore = 0;
    for (int t = 1; t < 12; ++t)
    {
        const DrawList next = frame(t);
        ASSERT_NO_FATAL_FAILURE(ExpectPartialMatchesWhole(shown, next, t));
        if (t == 5)
        {
            // Step 5 is the last one before the dimmer. The count must be above zero, so that
            // copying from tiles is tested at all, and the same after the fade: filling tiles for
            // a full screen that is redrawn anyway would be extra work.
            heldBefore = partial.drawer()->layerTilesHeld();
        }
        shown = next;
    }
    EXPECT_GT(heldBefore, 0);
    EXPECT_EQ(partial.drawer()->layerTilesHeld(), heldBefore) << "the fade made tiles of its own";
}

TEST_F(PartialRedrawTest, BallsFallingInBehindTheBoardsEdgeRedrawOnlyInsideIt)
{
    // A HUD bar over a clipped board; two balls start above the board, over the bar, and fall in. While a
    // ball is wholly above the board it changes nothing; once in, only the board is drawn again.
    const Engine::Rect board{20.0f, 100.0f, 500.0f, 600.0f};
    const auto frame = [&](int t)
    {
        DrawList list;
        list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
        // The bar spans y 740 to 860 and so lies above the board, which ends at 700. The balls
        // start at y 865 to 935 and pass over the bar on their way, hidden by the clip; a box
        // computed without the clip would cause the bar to be drawn again.
        DrawCommand bar =
            Quad({270.0f, 800.0f}, {500.0f, 120.0f}, 0.0f, Color{0.2f, 0.3f, 0.5f, 0.9f}, &none);
        bar.cornerRadius = 14.0f;
        list.Add(bar);
        list.PushClip(board);
        for (int cell = 0; cell < 6; ++cell)
        {
            list.Add(Quad({60.0f + 84.0f * static_cast<float>(cell), 160.0f}, {70.0f, 70.0f}, 0.0f,
                          Color{0.9f, 0.3f, 0.3f, 1.0f}, &ball));
        }
        for (int column = 0; column < 2; ++column)
        {
            // The balls fall 13 and 17 a step. A ball begins to show when its centre is below 735,
            // which happens at step 13 for the slower and step 10 for the faster; they come to
            // rest at 620. Up to step 4 both are well above the edge.
            const float y = std::max(620.0f, 900.0f - (13.0f + 4.0f * static_cast<float>(column)) *
                                                          static_cast<float>(t));
            list.Add(Quad({102.0f + 168.0f * static_cast<float>(column), y}, {70.0f, 70.0f}, 0.0f,
                          Color{0.3f, 0.5f, 0.95f, 1.0f}, &ball));
        }
        list.PopClip();
        return list;
    };
    std::string error;
    DrawList shown = frame(0);
    ASSERT_TRUE(partial.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
    for (int t = 1; t < 50; ++t)
    {
        const DrawList next = frame(t);
        std::vector<SDL_Rect> regions;
        ASSERT_NO_FATAL_FAILURE(ExpectPartialMatchesWhole(shown, next, t, &regions));
        for (const SDL_Rect& r : regions)
        {
            // The board's top edge is picture row 960 - 700 = 260.
            EXPECT_GE(r.y, 260) << "frame " << t << ": a region reaches over the board's edge";
        }
        if (t <= 4)
        {
            // The lists do differ in these frames, as the balls have moved. The regions must be
            // empty all the same, because a command's change counts just as far as its clip lets
            // it show.
            EXPECT_TRUE(regions.empty()) << "frame " << t << ": the balls are still wholly above the board";
        }
        shown = next;
    }
}

TEST_F(PartialRedrawTest, ABurstOfSparksComingAndGoingRedrawsOnlyWhereTheSparksAre)
{
    // Sparks are added and removed by the dozen in the middle of the list; the buttons drawn after them
    // stand still and must not be drawn again.
    const auto frame = [this](int t)
    {
        DrawList list;
        list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
        if (t >= 3 && t < 9)
        {
            for (int spark = 0; spark < 30; ++spark)
            {
                // Thirty sparks at 0.21 apart make 6.3, about one full turn, and the ring widens
                // by 10 a step, from 30 to 80. All of them stay more than 300 below the buttons,
                // so no region has a reason to reach up there.
                const float angle = 0.21f * static_cast<float>(spark);
                const float reach = 10.0f * static_cast<float>(t);
                list.Add(Quad({270.0f + reach * std::cos(angle), 400.0f + reach * std::sin(angle)},
                              {12.0f, 12.0f}, 0.0f, Color{1.0f, 0.8f, 0.3f, 0.9f}, &ball));
            }
        }
        for (int button = 0; button < 4; ++button)
        {
            // At step 3 the sparks push the buttons 30 places further down the list, and at step 9
            // they fall back again. Comparing the lists place by place would match buttons with
            // sparks and redraw both; the buttons have to be recognised by what they draw.
            list.Add(Quad({90.0f + 120.0f * static_cast<float>(button), 880.0f}, {90.0f, 90.0f}, 0.0f,
                          Color{0.3f, 0.5f, 0.95f, 1.0f}, &ball));
        }
        return list;
    };
    std::string error;
    DrawList shown = frame(0);
    ASSERT_TRUE(partial.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
    for (int t = 1; t < 12; ++t)
    {
        const DrawList next = frame(t);
        std::vector<SDL_Rect> regions;
        ASSERT_NO_FATAL_FAILURE(ExpectPartialMatchesWhole(shown, next, t, &regions));
        for (const SDL_Rect& r : regions)
        {
            // The buttons end at picture row 960 - 835 = 125.
            EXPECT_GE(r.y, 125) << "frame " << t << ": a region reaches the buttons";
        }
        shown = next;
    }
}

TEST_F(PartialRedrawTest, AnUnchangedFrameDrawsNothing)
{
    std::string error;
    const DrawList frame = Frame(3);
    ASSERT_TRUE(partial.Draw(frame, kPictureWidth, kPictureHeight, error)) << error;
    std::vector<SDL_Rect> regions;
    // The second list is built anew, so it is equal in content but not the same object, and its
    // line has its own stored points. Step 3 includes that line, which shows that points are
    // compared by their values.
    ASSERT_TRUE(partial.DrawChanged(frame, Frame(3), kPictureWidth, kPictureHeight, error, &regions))
        << error;
    EXPECT_TRUE(regions.empty());
}

TEST_F(PartialRedrawTest, ACommandThatStoodStillIsRedrawnWhereItWasWhenItMovesAtLast)
{
    // The box of a command that did not change is kept from the frame before, where the commands before it
    // may sit at other places in the list: it must still be its own when the command moves off at last.
    const Color sparkColour{1.0f, 0.8f, 0.3f, 0.9f};
    const auto sparks = [&](DrawList& list, int count, int t)
    {
        for (int spark = 0; spark < count; ++spark)
        {
            // A step moves each spark 9 to the right, which is also the distance between them.
            // Spark 3 therefore lands where spark 4 was, so most of them look like a neighbour
            // from the frame before, at another place in the list.
            list.Add(Quad({100.0f + 9.0f * static_cast<float>(spark + t), 200.0f}, {10.0f, 10.0f}, 0.0f,
                          sparkColour, &ball));
        }
    };
    const auto button = [&](DrawList& list, int t)
    {
        // The button and its label stand at 400 up to step 5 and then move 40 to the left a step,
        // so 360 at step 6. The list changes before them at step 3 in two of the cases, which
        // leaves a few frames in which a wrongly kept box would go unseen until this first move.
        const float x = t < 6 ? 400.0f : 400.0f - 40.0f * static_cast<float>(t - 5);
        list.Add(Quad({x, 800.0f}, {90.0f, 90.0f}, 0.0f, Color{0.3f, 0.5f, 0.95f, 1.0f}, &ball));
        DrawCommand label = Quad({x, 700.0f}, {160.0f, 40.0f}, 0.0f, Color::White(), nullptr);
        label.kind = DrawCommand::Kind::Text;
        label.text = &titleText;
        label.font = &font;
        label.fontSize = 24.0f;
        label.shadow = true;
        list.Add(label);
    };
    struct Case
    {
        const char* name;
        std::function<DrawList(int)> frame;
    };
    const Case cases[] = {
        {"sparks before it go",
         [&](int t)
         {
             DrawList list;
             list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
             // With the sparks the button is at index 13, and without them at index 1. If its old
             // box were looked up at its new index, the place it leaves at step 6 would not be
             // cleared, and the picture would differ from the whole redraw.
             sparks(list, t < 3 ? 12 : 0, t);
             button(list, t);
             return list;
         }},
        {"sparks before it come",
         [&](int t)
         {
             DrawList list;
             list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
             sparks(list, t < 3 ? 0 : 12, t);
             button(list, t);
             return list;
         }},
        {"a counter before it changes",
         [&](int t)
         {
             DrawList list;
             list.Add(Quad({270.0f, 480.0f}, {540.0f, 960.0f}, 0.0f, Color::White(), &background));
             DrawCommand counter = Quad({270.0f, 900.0f}, {300.0f, 50.0f}, 0.0f, Color::White(), nullptr);
             counter.kind = DrawCommand::Kind::Text;
             // Here the places in the list stay as they are, but the command before the button
             // changes in every frame. The button's box has to be carried over from frame to frame
             // beside a neighbour that is computed again each time.
             counter.text = t % 2 == 0 ? &movesText : &fewerMovesText;
             counter.font = &font;
             counter.fontSize = 30.0f;
             list.Add(counter);
             button(list, t);
             return list;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        DrawList shown = c.frame(0);
        ASSERT_TRUE(partial.Draw(shown, kPictureWidth, kPictureHeight, error)) << error;
        for (int t = 1; t < 10; ++t)
        {
            DrawList next = c.frame(t);
            ASSERT_NO_FATAL_FAILURE(ExpectPartialMatchesWhole(shown, next, t));
            shown = std::move(next);
        }
    }
}

} // namespace
