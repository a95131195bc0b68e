/*
 * Draws the game's sprites in code. The drawing methods set up a canvas, paint filled shapes on it
 * from back to front and return it, so the order of the fills decides what covers what. Small
 * helpers supply what several sprites have in common: lighting for a sphere, a glossy reflection
 * and a wood grain. Most sprites use a design space 100 units wide whatever their pixel size,
 * while the button and the background have their own. Entries ties the methods to their names.
 */
#include "SpriteBook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace Tools
{

namespace
{

struct Vec3
{
    float x;
    float y;
    float z;

    float Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // The vector must not be zero, since its length is the divisor.
    Vec3 Normalised() const
    {
        const float l = std::sqrt(Dot(*this));
        return {x / l, y / l, z / l};
    }
};

// Lit from the upper left and a little in front, like every sprite of the game.
const Vec3 keyLight = Vec3{-0.5f, -0.65f, 0.58f}.Normalised();

// The lighting terms of one point on a sphere, without any colour. Ball and Bomb mix them in their
// own proportions, which lets two materials share one light.
struct SphereLight
{
    float diffuse;  // wrapped, 0 (away from the light) .. 1
    float specular; // the tight highlight
    float bounce;   // light thrown back from below right, at the rim
    float facing;   // 1 in the middle, 0 at the rim
};

// Treats the disc as a sphere seen from the front: the offset from the centre gives x and y of the
// surface normal, and z follows from its unit length. Since y points down, the negative y of
// keyLight means light from above.
SphereLight LightSphere(Vec2 p, Vec2 centre, float radius)
{
    const float qx = (p.x - centre.x) / radius;
    const float qy = (p.y - centre.y) / radius;
    // Smoothing at the edge can sample points just outside the circle; the cap keeps the square
    // root below from getting a negative number.
    const float rr = std::min(qx * qx + qy * qy, 1.0f);
    const Vec3 n{qx, qy, std::sqrt(1.0f - rr)};
    // Adding 0.35 carries the light past the terminator, and dividing by 1.35 brings the maximum
    // back to 1. In the middle of the disc the dot product is 0.577, which gives about 0.69.
    const float wrapped = std::clamp((n.Dot(keyLight) + 0.35f) / 1.35f, 0.0f, 1.0f);
    // The vector halfway between the light and the viewer, who looks along z. The highlight peaks
    // where the normal matches it.
    const Vec3 half = Vec3{keyLight.x, keyLight.y, keyLight.z + 1.0f}.Normalised();
    // The high power keeps the highlight small: a dot product of 0.99, about 8 degrees off,
    // already halves it.
    const float specular = std::pow(std::max(n.Dot(half), 0.0f), 70.0f);
    const Vec3 bounceDir = Vec3{0.5f, 0.75f, 0.2f}.Normalised();
    // The squared factor is 0 in the middle and grows toward the rim, so the bounce stays a thin
    // crescent at the lower right.
    const float bounce = std::pow(1.0f - n.z, 2.0f) * std::max(n.Dot(bounceDir), 0.0f);
    return {wrapped, specular, bounce, n.z};
}

// A soft window reflection near the top left, the mark of a glossy surface.
void GlossReflection(Canvas& canvas, const Shape& body, Vec2 centre, float radius, float strength)
{
    // The offsets and sizes scale with the radius, so the reflection sits in the same place on a
    // ball of any size. For the ball, with radius 47 about (50, 50), it lands at (35.9, 31.2).
    const Vec2 at = centre + Vec2{-0.30f, -0.40f} * radius;
    // The intersection keeps the reflection from spilling over the edge of the body.
    const Shape gloss = Shape::Ellipse(at, Vec2{0.46f, 0.27f} * radius, -35.0f).Intersect(body);
    const Vec2 top = at + Vec2{0.15f, -0.28f} * radius;
    const Vec2 bottom = at + Vec2{-0.12f, 0.24f} * radius;
    canvas.Fill(gloss, Paint::Linear(top, bottom,
                                     {{0.0f, Rgba::Grey(1.0f, strength)}, {1.0f, Rgba::Grey(1.0f, 0.0f)}}));
}

float Fract(float v)
{
    // Using floor instead of a cast makes negative input wrap the same way, so -0.25 gives 0.75
    // and the rings continue without a break across zero.
    return v - std::floor(v);
}

// Warm wood with a wavy grain running along the boards.
Paint WoodPaint(Rgba light, Rgba dark, float grainAngle, float seed)
{
    return Paint(
        [light, dark, grainAngle, seed](Vec2 p)
        {
            // Turns the point into the board's own frame, where the grain runs along x.
            const Vec2 q = p.Rotated(-grainAngle);
            const float wave =
                std::sin(q.x * 0.09f + seed) * 2.2f + std::sin(q.x * 0.23f + seed * 2.0f) * 0.8f;
            // A sawtooth across the grain that repeats about every 4.8 units. The waves shift it
            // by at most 3 units, and the seed moves the pattern so that boards do not look alike.
            const float ring = Fract((q.y + wave) * 0.21f + seed);
            // The sixth power flattens the sine into narrow dark lines with wide gaps between
            // them.
            const float streak = std::pow(std::abs(std::sin((q.y + wave * 0.6f) * 1.3f + seed)), 6.0f);
            // The mix runs from 0.35 to 0.95, so neither of the two colours appears pure.
            const float t = std::clamp(0.35f + 0.35f * ring * ring + 0.25f * streak, 0.0f, 1.0f);
            return light.Mixed(dark, t);
        });
}

// Fixes the design width at 100, so pixels changes only the resolution: 256 gives 2.56 pixels per
// unit.
Canvas Square(int pixels)
{
    return Canvas(pixels, pixels, 100.0f);
}

} // namespace

std::vector<SpriteBook::Entry> SpriteBook::Entries()
{
    // The methods are named here, not called, so building the list draws nothing. A new sprite has
    // to be added here to be part of it.
    return {{"ball", Ball},
            {"ball_glow", BallGlow},
            {"ball_special", BallSpecial},
            {"hand", Hand},
            {"bomb", Bomb},
            {"star", Star},
            {"panel", Panel},
            {"button", Button},
            {"circle", Circle},
            {"blast_flash", BlastFlash},
            {"blast_ring", BlastRing},
            {"cell", Cell},
            {"background", Background}};
}

Canvas SpriteBook::Ball()
{
    Canvas canvas = Square(256);
    const Vec2 centre{50.0f, 50.0f};
    // Leaves a margin of 3 units around the ball.
    const float radius = 47.0f;
    const Shape body = Shape::Circle(centre, radius);
    // Greys stay below white so the tint keeps its colour and the highlight can still stand out.
    canvas.Fill(body, Paint(
                          [centre, radius](Vec2 p)
                          {
                              // In the middle of the ball diffuse is about 0.69 and the bounce is
                              // zero, which gives a grey of about 0.81. The sum can pass 1 around
                              // the highlight, hence the cap at the end.
                              const SphereLight light = LightSphere(p, centre, radius);
                              // A key light falling off toward the lower right, a darker rim and
                              // a touch of light thrown back from below.
                              float level =
                                  0.50f + 0.50f * std::pow(light.diffuse, 1.3f) + 0.18f * light.bounce;
                              // The square root holds the darkening near the rim: a facing of 0.25
                              // still keeps 0.91 of the level, and the rim itself keeps 0.82.
                              level *= 0.82f + 0.18f * std::sqrt(light.facing);
                              level += 0.5f * light.specular;
                              return Rgba::Grey(std::min(level, 1.0f));
                          }));
    // A band 1.4 units wide just inside the edge, at 0.4 opacity so that the shading still shows
    // through.
    canvas.Fill(body.Minus(Shape::Circle(centre, radius - 1.4f)), Paint::Solid(Rgba::Grey(0.2f)), 0.4f);
    GlossReflection(canvas, body, centre, radius, 1.0f);
    // A small bright spot within the reflection, painted after it so that it stays on top.
    canvas.FillSoft(Shape::Circle(centre + Vec2{-0.36f, -0.47f} * radius, 2.2f),
                    Paint::Solid(Rgba::Grey(1.0f)), 3.5f, 0.9f);
    return canvas;
}

Canvas SpriteBook::BallGlow()
{
    Canvas canvas = Square(256);
    const Vec2 centre{50.0f, 50.0f};
    const Shape disc = Shape::Circle(centre, 44.5f);
    // Nearly clear in the middle and denser outward, so whatever lies behind the sprite stays
    // visible. The disc ends at 44.5, under the ring that covers 43.4 to 46.6, which hides its
    // edge.
    canvas.Fill(disc, Paint::Radial(centre, 44.5f,
                                    {{0.0f, Rgba::Grey(1.0f, 0.0f)},
                                     {0.6f, Rgba::Grey(1.0f, 0.04f)},
                                     {1.0f, Rgba::Grey(1.0f, 0.30f)}}));
    const Shape ring = Shape::Circle(centre, 45.0f).Outline(3.2f);
    // The soft copy goes first and the crisp ring on top of it, so the glow shows only beside the
    // line.
    canvas.FillSoft(ring, Paint::Solid(Rgba::Grey(1.0f)), 4.5f, 0.55f);
    canvas.Fill(ring, Paint::Solid(Rgba::Grey(1.0f)));
    return canvas;
}

Canvas SpriteBook::BallSpecial()
{
    Canvas canvas = Square(256);
    const Vec2 centre{50.0f, 50.0f};
    const Rgba outline = Rgba::Hex(0x4a2a12);
    const Shape crate = Shape::RoundedRect(centre, {44.0f, 44.0f}, 7.0f);
    const Shape inner = Shape::RoundedRect(centre, {31.0f, 31.0f}, 3.0f);

    canvas.FillSoft(crate.Moved({0.0f, 1.5f}), Paint::Solid(Rgba::Grey(0.0f)), 2.5f, 0.35f);
    // The whole crate is filled with the outline colour, and the boards painted over it are 2.2
    // units smaller, which leaves the outline standing.
    canvas.Fill(crate, Paint::Solid(outline));
    // The frame: four boards, lighter than the recessed middle.
    const Shape frame = crate.Grown(-2.2f).Minus(inner);
    // Paints the full frame with horizontal grain. The side boards then cover their part, so only
    // the top and bottom boards keep this direction.
    canvas.Fill(frame, WoodPaint(Rgba::Hex(0xe0a460), Rgba::Hex(0xb8783a), 0.0f, 1.3f));
    // The boards span x from 5 to 18 and 82 to 95, past the outer edge of the frame; the
    // intersection trims them to it. Their height matches the recess, so they end where the top
    // and bottom boards begin.
    const Shape sideBoards = Shape::RoundedRect({11.5f, 50.0f}, {6.5f, 31.0f}, 0.0f)
                                 .Union(Shape::RoundedRect({88.5f, 50.0f}, {6.5f, 31.0f}, 0.0f))
                                 .Intersect(frame);
    canvas.Fill(sideBoards, WoodPaint(Rgba::Hex(0xd89a55), Rgba::Hex(0xad6d33), 90.0f, 4.1f));
    // Bevels: light on the top edges of the frame, shade inside the recess.
    canvas.Fill(crate.Grown(-2.2f)
                    .Outline(1.6f)
                    .Intersect(crate.Grown(-2.2f))
                    .Intersect(Shape::RoundedRect({50.0f, 30.0f}, {50.0f, 30.0f}, 0.0f)),
                Paint::Solid(Rgba::Hex(0xffd9a0)), 0.55f);
    // Laps 1.2 units over the finished frame, so it has to follow the boards. The recess painted
    // next leaves just that line visible.
    canvas.Fill(inner.Grown(1.2f), Paint::Solid(outline));
    canvas.Fill(inner, WoodPaint(Rgba::Hex(0xb9773a), Rgba::Hex(0x8c5226), 0.0f, 2.7f));
    for (float y : {39.5f, 60.5f})
    {
        // The two seams split the recess, which runs from 19 to 81, into three boards of nearly
        // equal height.
        canvas.Fill(Shape::RoundedRect({50.0f, y}, {31.0f, 0.7f}, 0.0f), Paint::Solid(outline), 0.75f);
    }
    // Subtracting a copy moved down and right leaves a strip along the top and left edges, where a
    // frame lit from the upper left throws its shadow.
    canvas.FillSoft(inner.Minus(inner.Moved({1.8f, 2.4f})), Paint::Solid(Rgba::Grey(0.0f)), 2.0f, 0.35f);
    // The diagonal brace, bottom left to top right.
    const Shape brace = Shape::RoundedRect(centre, {46.0f, 6.5f}, 0.0f, -45.0f).Intersect(inner);
    // Clipped to the recess, so the shadow of the brace does not fall on the frame.
    canvas.FillSoft(brace.Moved({0.8f, 1.8f}).Intersect(inner), Paint::Solid(Rgba::Grey(0.0f)), 2.0f, 0.45f);
    // The half length of 46 exceeds the half diagonal of the recess, about 43.8, so the clipping
    // shapes the ends of the brace and not its own square ends.
    canvas.Fill(brace.Grown(1.1f).Intersect(inner), Paint::Solid(outline));
    canvas.Fill(brace, WoodPaint(Rgba::Hex(0xe6ad6a), Rgba::Hex(0xbd7d3e), -45.0f, 0.6f));
    // A pale line about 2.1 units to the upper left of the brace's middle, clipped so that it ends
    // with the wood.
    canvas.Fill(Shape::RoundedRect(centre + Vec2{-1.5f, -1.5f}, {46.0f, 0.9f}, 0.0f, -45.0f).Intersect(brace),
                Paint::Solid(Rgba::Hex(0xffdca8)), 0.5f);
    // Nails in the corners of the frame.
    for (Vec2 at : {Vec2{12.5f, 12.5f}, Vec2{87.5f, 12.5f}, Vec2{12.5f, 87.5f}, Vec2{87.5f, 87.5f}})
    {
        // The dark disc is 0.8 units wider than the metal one and remains as a rim.
        canvas.Fill(Shape::Circle(at, 3.0f), Paint::Solid(Rgba::Hex(0x3a2a1e)));
        // Moving the centre of the gradient up and left puts the bright spot on the side of the
        // light.
        canvas.Fill(Shape::Circle(at, 2.2f),
                    Paint::Radial(at + Vec2{-0.8f, -0.8f}, 2.8f,
                                  {{0.0f, Rgba::Hex(0xf2f2f2)}, {1.0f, Rgba::Hex(0x7c7f86)}}));
    }
    return canvas;
}

Canvas SpriteBook::Hand()
{
    Canvas canvas = Square(256);
    const Rgba ink = Rgba::Hex(0x221f2e);
    const Shape index = Shape::Capsule({41.0f, 13.0f}, {41.0f, 56.0f}, 8.4f);
    const Shape middle = Shape::Capsule({55.5f, 46.0f}, {55.5f, 56.0f}, 7.4f);
    const Shape ring = Shape::Capsule({68.5f, 49.0f}, {68.5f, 59.0f}, 7.0f);
    const Shape little = Shape::Capsule({80.0f, 55.0f}, {80.0f, 63.0f}, 6.0f);
    const Shape palm = Shape::RoundedRect({59.0f, 70.0f}, {26.0f, 16.0f}, 13.0f);
    const Shape thumb = Shape::Capsule({35.0f, 60.0f}, {57.0f, 67.0f}, 7.4f);
    const Shape cuff = Shape::RoundedRect({60.0f, 91.0f}, {19.0f, 6.0f}, 3.0f);
    // The outline of the whole hand, used for the shadow and the outer ink and as the limit for
    // the ink between the fingers. The smooth joins round the creases at the palm and thumb.
    const Shape silhouette = index.Union(middle)
                                 .Union(ring)
                                 .Union(little)
                                 .SmoothUnion(palm, 4.0f)
                                 .SmoothUnion(thumb, 3.0f)
                                 .Union(cuff);

    canvas.FillSoft(silhouette.Moved({1.2f, 1.8f}), Paint::Solid(Rgba::Grey(0.0f)), 3.0f, 0.35f);
    // Puts 3 units of ink around the hand. The light parts painted later cover the inside.
    canvas.Fill(silhouette.Grown(3.0f), Paint::Solid(ink));
    // A gentle fall-off to the lower right gives the white hand some volume.
    const Paint skin =
        Paint::Linear({30.0f, 20.0f}, {80.0f, 90.0f},
                      {{0.0f, Rgba::Grey(1.0f)}, {0.6f, Rgba::Grey(0.96f)}, {1.0f, Rgba::Grey(0.84f)}});
    const float seam = 1.5f;
    // The palm and the little finger are filled as one shape, so no ink line separates them.
    canvas.Fill(palm.SmoothUnion(little, 2.0f), skin);
    // Goes from the ring finger to the index finger, with ink before skin. The seam of a finger
    // therefore cuts into the one painted before it, and a different order would change which
    // finger seems to be in front. Pointers avoid copying the shapes into the list.
    for (const Shape* finger : {&ring, &middle, &index})
    {
        canvas.Fill(finger->Grown(seam).Intersect(silhouette), Paint::Solid(ink));
        canvas.Fill(*finger, skin);
    }
    // The corner radius equals the half width, which rounds both ends fully. It must follow the
    // index finger, whose fill would cover it.
    canvas.Fill(Shape::RoundedRect({41.0f, 15.0f}, {4.2f, 5.2f}, 4.2f), Paint::Solid(Rgba::Grey(0.9f)));
    // The thumb lies across the curled fingers, in front of everything else.
    canvas.Fill(thumb.Grown(seam).Intersect(silhouette), Paint::Solid(ink));
    canvas.Fill(thumb, skin);
    // The cuff's top edge is at y = 85, inside the palm, so its ink from 83.5 to 85 draws the line
    // between hand and cuff.
    canvas.Fill(cuff.Grown(seam), Paint::Solid(ink));
    canvas.Fill(cuff, Paint::Linear({0.0f, 86.0f}, {0.0f, 97.0f},
                                    {{0.0f, Rgba::Grey(0.94f)}, {1.0f, Rgba::Grey(0.8f)}}));
    return canvas;
}

Canvas SpriteBook::Bomb()
{
    Canvas canvas = Square(256);
    const Vec2 centre{45.0f, 56.0f};
    const float radius = 35.0f;
    const Shape body = Shape::Circle(centre, radius);
    // One unit outside the body along the upper-right diagonal, at about (70.5, 30.5). The cap
    // reaches 6.5 units back from there, so the body painted later hides its lower part.
    const Vec2 capAt = centre + Vec2::FromAngle(-45.0f) * (radius + 1.0f);
    const Shape cap = Shape::RoundedRect(capAt, {9.5f, 6.5f}, 2.0f, 45.0f);
    // The fuse begins 5 units further out, still within the cap's half depth of 6.5, so the cap
    // covers its start. This relies on the fuse being painted first.
    const Vec2 fuseStart = capAt + Vec2::FromAngle(-45.0f) * 5.0f;
    const Vec2 sparkAt{85.0f, 14.0f};
    const Shape fuse = Shape::Curve(fuseStart, {76.0f, 8.0f}, sparkAt, 2.1f);
    const Rgba ink = Rgba::Hex(0x12131c);

    canvas.FillSoft(Shape::Ellipse({centre.x, 93.5f}, {26.0f, 3.0f}), Paint::Solid(Rgba::Grey(0.0f)), 2.5f,
                    0.25f);
    canvas.Fill(fuse.Grown(1.2f), Paint::Solid(ink));
    canvas.Fill(fuse, Paint::Linear({70.0f, 25.0f}, {85.0f, 12.0f},
                                    {{0.0f, Rgba::Hex(0xb58a52)}, {1.0f, Rgba::Hex(0xe8c78e)}}));
    canvas.Fill(cap.Grown(1.2f), Paint::Solid(ink));
    canvas.Fill(cap,
                Paint::Linear(
                    capAt + Vec2{-6.0f, -6.0f}, capAt + Vec2{6.0f, 6.0f},
                    {{0.0f, Rgba::Hex(0xd3d7df)}, {0.5f, Rgba::Hex(0x8a909e)}, {1.0f, Rgba::Hex(0x4b505c)}}));
    canvas.Fill(body.Grown(1.2f), Paint::Solid(ink));
    canvas.Fill(body, Paint(
                          [centre, radius](Vec2 p)
                          {
                              const SphereLight light = LightSphere(p, centre, radius);
                              const Rgba deep = Rgba::Hex(0x161824);
                              const Rgba lit = Rgba::Hex(0x4c5470);
                              // Squaring the diffuse term deepens the dark side: the middle of the
                              // body, at 0.69, moves only 0.47 of the way toward the lit colour.
                              Rgba c = deep.Mixed(lit, light.diffuse * light.diffuse);
                              c = c.Mixed(Rgba::Hex(0x5a6a9a), std::min(light.bounce * 0.8f, 1.0f));
                              return c.Mixed(Rgba::Grey(1.0f), std::min(light.specular * 0.6f, 1.0f));
                          }));
    // Less than half the strength used on the ball, so the reflection does not wash out the dark
    // body.
    GlossReflection(canvas, body, centre, radius, 0.45f);
    // The spark: a warm glow, a burst of rays and a white-hot core.
    canvas.FillSoft(Shape::Circle(sparkAt, 3.0f), Paint::Solid(Rgba::Hex(0xffa726)), 11.0f, 0.7f);
    canvas.Fill(Shape::Star(sparkAt, 11.0f, 3.6f, 8, -90.0f).Grown(0.4f), Paint::Solid(Rgba::Hex(0xff7a1a)));
    // Eight points lie 45 degrees apart, so a start 22.5 degrees further on places the yellow
    // points between the orange ones.
    canvas.Fill(Shape::Star(sparkAt, 7.5f, 2.8f, 8, -67.5f), Paint::Solid(Rgba::Hex(0xffd54a)));
    canvas.FillSoft(Shape::Circle(sparkAt, 2.2f), Paint::Solid(Rgba::Hex(0xfffbe8)), 1.5f);
    return canvas;
}

Canvas SpriteBook::Star()
{
    Canvas canvas = Square(256);
    const Vec2 centre{50.0f, 53.0f};
    // Growing a pointed polygon by 2.5 rounds its tips, which then reach 46.5 from the centre. The
    // centre sits below the middle because the top tip reaches further up than the lower tips
    // reach down.
    const Shape star = Shape::Star(centre, 44.0f, 19.0f, 5, -90.0f).Grown(2.5f);
    canvas.Fill(star, Paint::Solid(Rgba::Grey(1.0f)));
    // Bevel: each arm has a lit and a shaded half; the shading follows the light from the upper left.
    for (int i = 0; i < 10; ++i)
    {
        const float a0 = -90.0f + static_cast<float>(i) * 36.0f;
        const float a1 = a0 + 36.0f;
        // The wedge corners alternate between 60 and 30 units, reaching past the star's own tips,
        // so the intersection with the star forms the outer edge and the wedges only split the
        // inside.
        const Vec2 p0 = centre + Vec2::FromAngle(a0) * (i % 2 == 0 ? 60.0f : 30.0f);
        const Vec2 p1 = centre + Vec2::FromAngle(a1) * (i % 2 == 0 ? 30.0f : 60.0f);
        const Vec2 mid = Vec2::FromAngle((a0 + a1) * 0.5f);
        const float facing = mid.Dot(Vec2{-0.6f, -0.8f});
        // With facing between -1 and 1 the level stays between 0.65 and 0.95. The alternating 0.05
        // separates the halves of an arm even where the light hits both alike. Wedge 0 has a
        // facing of 0.58 and gets about 0.91.
        const float level = 0.80f + 0.10f * facing + (i % 2 == 0 ? 0.05f : -0.05f);
        canvas.Fill(Shape::Polygon({centre, p0, p1}).Intersect(star.Grown(-0.01f)),
                    Paint::Solid(Rgba::Grey(std::min(level, 1.0f))));
    }
    // A half-opaque white band along the edge, painted last so that it runs unbroken over the
    // wedges.
    canvas.Fill(star.Grown(-0.01f).Minus(star.Grown(-2.2f)), Paint::Solid(Rgba::Grey(1.0f)), 0.5f);
    return canvas;
}

Canvas SpriteBook::Panel()
{
    Canvas canvas = Square(256);
    // Stops one unit short of the canvas on each side, which leaves room for a smooth edge.
    canvas.Fill(Shape::RoundedRect({50.0f, 50.0f}, {49.0f, 49.0f}, 14.0f), Paint::Solid(Rgba::Grey(1.0f)));
    return canvas;
}

Canvas SpriteBook::Button()
{
    // 384 pixels for 300 units gives 1.28 pixels per unit, so the 128 pixels of height are 100
    // units.
    Canvas canvas(384, 128, 300.0f);
    // The lip ends at y = 98 and the face at 90, so 8 units of the darker lip show below the face
    // and give the button its thickness. Radii equal to the half heights make the ends fully
    // round.
    const Shape lip = Shape::RoundedRect({150.0f, 52.0f}, {146.0f, 46.0f}, 46.0f);
    const Shape face = Shape::RoundedRect({150.0f, 47.0f}, {146.0f, 43.0f}, 43.0f);
    canvas.Fill(lip, Paint::Solid(Rgba::Grey(0.72f)));
    canvas.Fill(face, Paint::Linear({0.0f, 4.0f}, {0.0f, 90.0f},
                                    {{0.0f, Rgba::Grey(1.0f)}, {1.0f, Rgba::Grey(0.93f)}}));
    // The gradient spans the strip's own height, from 10 to 38, and reaches zero alpha at the
    // bottom, so no lower edge shows.
    canvas.Fill(Shape::RoundedRect({150.0f, 24.0f}, {128.0f, 14.0f}, 14.0f).Intersect(face),
                Paint::Linear({0.0f, 10.0f}, {0.0f, 38.0f},
                              {{0.0f, Rgba::Grey(1.0f, 0.5f)}, {1.0f, Rgba::Grey(1.0f, 0.0f)}}));
    return canvas;
}

Canvas SpriteBook::Circle()
{
    Canvas canvas = Square(256);
    canvas.Fill(Shape::Circle({50.0f, 50.0f}, 49.0f), Paint::Solid(Rgba::Grey(1.0f)));
    return canvas;
}

Canvas SpriteBook::BlastFlash()
{
    // Small on purpose: it is only ever drawn scaled up and fading, and soft all the way out. White-hot in
    // the middle, orange at the rim, in its own colours so it is never tinted.
    Canvas canvas = Square(128);
    const Vec2 centre{50.0f, 50.0f};
    // The last stop has zero alpha exactly at the disc's radius, so the rim of the shape cannot be
    // seen.
    canvas.Fill(Shape::Circle(centre, 49.5f), Paint::Radial(centre, 49.5f,
                                                            {{0.0f, Rgba::Hex(0xfffdf4, 1.0f)},
                                                             {0.3f, Rgba::Hex(0xfff0c8, 0.95f)},
                                                             {0.6f, Rgba::Hex(0xffc866, 0.6f)},
                                                             {0.85f, Rgba::Hex(0xff9a3c, 0.2f)},
                                                             {1.0f, Rgba::Hex(0xff8a30, 0.0f)}}));
    return canvas;
}

Canvas SpriteBook::BlastRing()
{
    Canvas canvas = Square(256);
    const Vec2 centre{50.0f, 50.0f};
    const Shape ring = Shape::Circle(centre, 44.0f).Outline(2.6f);
    // As in BallGlow, the glow lies under the crisp ring.
    canvas.FillSoft(ring, Paint::Solid(Rgba::Hex(0xffd9a0)), 5.0f, 0.6f);
    canvas.Fill(ring, Paint::Solid(Rgba::Hex(0xfff6e6)));
    return canvas;
}

Canvas SpriteBook::Cell()
{
    Canvas canvas = Square(192);
    const Shape cell = Shape::RoundedRect({50.0f, 50.0f}, {46.5f, 46.5f}, 13.0f);
    // White at low alpha, slightly stronger at the top, so the cell lightens what is behind it
    // without hiding it.
    canvas.Fill(cell, Paint::Linear({0.0f, 4.0f}, {0.0f, 96.0f},
                                    {{0.0f, Rgba::Grey(1.0f, 0.20f)}, {1.0f, Rgba::Grey(1.0f, 0.13f)}}));
    // A band 1.6 units wide inside the edge adds a little more white and marks the border.
    canvas.Fill(cell.Minus(cell.Grown(-1.6f)), Paint::Solid(Rgba::Grey(1.0f)), 0.12f);
    return canvas;
}

Canvas SpriteBook::Background()
{
    // One design unit is one pixel here, so the positions and radii below are in pixels.
    Canvas canvas(1080, 1920, 1080.0f);
    const Shape all = Shape::RoundedRect({540.0f, 960.0f}, {540.0f, 960.0f}, 0.0f);
    // The opaque base. It has to come first, as the layers after it are translucent and rely on
    // it.
    canvas.Fill(
        all, Paint::Linear(
                 {0.0f, 0.0f}, {0.0f, 1920.0f},
                 {{0.0f, Rgba::Hex(0x34236e)}, {0.45f, Rgba::Hex(0x241c5e)}, {1.0f, Rgba::Hex(0x0f1540)}}));
    // Both stops share one colour and differ only in alpha, so the glow fades out without shifting
    // in hue.
    canvas.Fill(all, Paint::Radial({540.0f, 260.0f}, 900.0f,
                                   {{0.0f, Rgba::Hex(0x7b5cd6, 0.28f)}, {1.0f, Rgba::Hex(0x7b5cd6, 0.0f)}}));
    // Faint floating discs, placed by a fixed seed so every build draws the same picture. Filled, never
    // outlined: a thin ring behind the button bar or a cell reads as an empty button or a selection.
    std::minstd_rand random(20261223u);
    // Scales the raw engine output by hand. The C++ standard fixes the sequence of minstd_rand but
    // not the algorithm of uniform_real_distribution, which could give another picture with
    // another library. The engine is captured by reference, so each call advances the same
    // sequence.
    const auto uniform = [&random](float low, float high)
    {
        const float unit = static_cast<float>(random() - std::minstd_rand::min()) /
                           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
        return low + (high - low) * unit;
    };
    for (int i = 0; i < 26; ++i)
    {
        // Braces evaluate from left to right, which fixes that x is drawn before y. Adding,
        // removing or reordering a draw changes everything placed after it. The range goes 60
        // units past the canvas, so discs can be cut by its edges.
        const Vec2 at{uniform(-60.0f, 1140.0f), uniform(-60.0f, 1980.0f)};
        const float radius = uniform(30.0f, 210.0f);
        const float strength = uniform(0.02f, 0.05f);
        // The centre has 0.4 of the rim's strength, which makes the disc look like a bubble while
        // it stays filled.
        canvas.Fill(Shape::Circle(at, radius), Paint::Radial(at, radius,
                                                             {{0.0f, Rgba::Hex(0xc8b8ff, strength * 0.4f)},
                                                              {1.0f, Rgba::Hex(0xc8b8ff, strength)}}));
    }
    // Small soft dots, stronger than the large discs. They continue the same random sequence, so
    // the number of discs above also decides where they land.
    for (int i = 0; i < 40; ++i)
    {
        const Vec2 at{uniform(0.0f, 1080.0f), uniform(0.0f, 1920.0f)};
        const float radius = uniform(2.0f, 5.0f);
        const float strength = uniform(0.10f, 0.25f);
        canvas.FillSoft(Shape::Circle(at, radius), Paint::Solid(Rgba::Hex(0xe4dcff)), 4.0f, strength);
    }
    // Darkens the outer parts, discs and dots included, so it comes last. Nothing changes within
    // 0.55 * 1250 = 687.5 units of the centre. The bottom corners are about 1154 units away, at
    // position 0.92, and get an alpha of about 0.42.
    canvas.Fill(all, Paint::Radial({540.0f, 900.0f}, 1250.0f,
                                   {{0.55f, Rgba::Hex(0x050818, 0.0f)}, {1.0f, Rgba::Hex(0x050818, 0.45f)}}));
    return canvas;
}

} // namespace Tools
