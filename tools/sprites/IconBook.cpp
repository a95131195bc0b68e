/*
 * Draws a set of single-colour icons. Each icon function combines simple shapes in a square of 100
 * by 100 units, with y growing downward, and passes the result to Draw, which fills it on a fresh
 * transparent canvas. Since one shape is filled once, overlapping parts merge without seams and
 * subtracted parts stay transparent. Entries pairs the output names with the functions, which
 * share no changing state.
 */
#include "IconBook.h"

namespace Tools
{

namespace
{

// Line width shared by several icons. Some coordinates elsewhere are fitted to it by hand, such as
// the legs in Lock, so a new value needs those adjusted too.
constexpr float stroke = 9.0f;

Canvas Draw(const Shape& icon)
{
    Canvas canvas(128, 128, 100.0f);
    canvas.Fill(icon, Paint::Solid(Rgba::Grey(1.0f)));
    return canvas;
}

// Takes two opposite corners, the smaller coordinates first, since the half size would otherwise
// turn negative. Bar(19, 50, 81, 90) becomes centre (50, 70) with half size (31, 20).
Shape Bar(float x0, float y0, float x1, float y1, float radius = 0.0f)
{
    return Shape::RoundedRect({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f},
                              radius);
}

// One shoe print pointing up, centred on the origin.
Shape Footprint()
{
    return Shape::Ellipse({0.0f, -9.0f}, {10.5f, 16.0f}).Union(Shape::Ellipse({0.0f, 18.5f}, {8.0f, 8.5f}));
}

} // namespace

std::vector<SpriteBook::Entry> IconBook::Entries()
{
    return {{"icon_music", Music},       {"icon_sound", Sound},   {"icon_notifications", Notifications},
            {"icon_share", Share},       {"icon_replay", Replay}, {"icon_rewards", Rewards},
            {"icon_settings", Settings}, {"icon_close", Close},   {"clock", Clock},
            {"target", Target},          {"moves", Moves},        {"lock", Lock},
            {"icon_tick", Tick},         {"icon_play", Play}};
}

Canvas IconBook::Music()
{
    const Shape heads = Shape::Ellipse({29.0f, 76.0f}, {12.0f, 9.0f}, -22.0f)
                            .Union(Shape::Ellipse({69.0f, 68.0f}, {12.0f, 9.0f}, -22.0f));
    // The stems end just above the centres of the heads and start inside the slanted beam, so
    // their ends are hidden in the union.
    const Shape stems = Bar(35.5f, 22.0f, 41.5f, 74.0f, 1.5f).Union(Bar(75.5f, 14.0f, 81.5f, 66.0f, 1.5f));
    const Shape beam =
        Shape::Polygon({{36.5f, 18.0f}, {80.5f, 9.0f}, {80.5f, 22.0f}, {36.5f, 31.0f}}).Grown(1.0f);
    return Draw(heads.Union(stems).Union(beam));
}

Canvas IconBook::Sound()
{
    const Shape speaker =
        Shape::Polygon(
            {{14.0f, 39.0f}, {29.0f, 39.0f}, {47.0f, 23.0f}, {47.0f, 77.0f}, {29.0f, 61.0f}, {14.0f, 61.0f}})
            .Grown(2.5f);
    const Vec2 centre{49.0f, 50.0f};
    const Shape waves =
        Shape::Arc(centre, 15.0f, 8.0f, -48.0f, 48.0f).Union(Shape::Arc(centre, 31.0f, 8.0f, -50.0f, 50.0f));
    return Draw(speaker.Union(waves));
}

Canvas IconBook::Notifications()
{
    const Shape dome = Shape::Circle({50.0f, 42.0f}, 23.0f);
    const Shape skirt = Shape::Polygon({{27.0f, 44.0f}, {73.0f, 44.0f}, {80.0f, 72.0f}, {20.0f, 72.0f}});
    const Shape rim = Bar(12.0f, 70.0f, 88.0f, 79.0f, 4.5f);
    const Shape knob = Shape::Circle({50.0f, 16.5f}, 6.0f);
    // The bar removes the circle above y = 82, leaving a bowl from 82 to 95. The rim ends at 79,
    // so a gap of 3 units separates the two; a plain Union at the end keeps that gap from being
    // blended.
    const Shape clapper = Shape::Circle({50.0f, 86.0f}, 9.0f).Minus(Bar(30.0f, 70.0f, 70.0f, 82.0f));
    return Draw(dome.SmoothUnion(skirt, 6.0f).SmoothUnion(rim, 3.0f).SmoothUnion(knob, 3.0f).Union(clapper));
}

Canvas IconBook::Share()
{
    const Vec2 top{72.0f, 24.0f};
    const Vec2 left{27.0f, 50.0f};
    const Vec2 bottom{72.0f, 76.0f};
    const Shape dots =
        Shape::Circle(top, 12.5f).Union(Shape::Circle(left, 12.5f)).Union(Shape::Circle(bottom, 12.5f));
    // The links run to the centres of the dots, whose larger radius covers their ends.
    const Shape links = Shape::Capsule(left, top, 3.8f).Union(Shape::Capsule(left, bottom, 3.8f));
    return Draw(dots.Union(links));
}

Canvas IconBook::Replay()
{
    const Vec2 centre{50.0f, 53.0f};
    const float radius = 30.0f;
    const Shape arc = Shape::Arc(centre, radius, stroke + 1.0f, -30.0f, 232.0f);
    // Angles grow clockwise on screen. The arc stops at 232 degrees and the head carries on from
    // its base at 236 to a tip on the same circle at 272, which leaves an opening of 58 degrees
    // before the arc starts again at -30.
    const Vec2 base = Vec2::FromAngle(236.0f);
    const Vec2 tip = centre + Vec2::FromAngle(272.0f) * radius;
    const Shape head =
        Shape::Polygon({centre + base * (radius - 14.0f), centre + base * (radius + 14.0f), tip}).Grown(1.5f);
    return Draw(arc.Union(head));
}

Canvas IconBook::Rewards()
{
    const Shape box = Bar(19.0f, 50.0f, 81.0f, 90.0f, 4.0f);
    const Shape lid = Bar(12.0f, 33.0f, 88.0f, 48.0f, 4.0f);
    // Two slits, each 3 units wide, leave a band from x = 43.5 to 56.5 that reads as a ribbon.
    const Shape gaps = Bar(40.5f, 30.0f, 43.5f, 92.0f).Union(Bar(56.5f, 30.0f, 59.5f, 92.0f));
    const Shape bow = Shape::Ellipse({37.0f, 22.0f}, {12.5f, 7.0f}, 28.0f)
                          .Outline(6.0f)
                          .Union(Shape::Ellipse({63.0f, 22.0f}, {12.5f, 7.0f}, -28.0f).Outline(6.0f))
                          .Union(Shape::Circle({50.0f, 27.0f}, 6.0f));
    // The bow joins after the slits are cut, because they start at y = 30 and would notch it. Its
    // own cut from y = 31 leaves 2 clear units above the lid, which starts at 33.
    return Draw(box.Union(lid).Minus(gaps).Union(bow.Minus(Bar(0.0f, 31.0f, 100.0f, 34.0f))));
}

Canvas IconBook::Settings()
{
    const Vec2 centre{50.0f, 50.0f};
    // A circle of radius 0 only gives the loop something to join to; the gear's body later covers
    // it.
    Shape teeth = Shape::Circle(centre, 0.0f);
    for (int i = 0; i < 8; ++i)
    {
        // The half step of 22.5 degrees puts gaps, not teeth, straight up, down, left and right.
        const float angle = static_cast<float>(i) * 45.0f + 22.5f;
        const Vec2 out = Vec2::FromAngle(angle);
        const Vec2 side = Vec2::FromAngle(angle + 90.0f);
        // Teeth narrow toward their tips, like a machined gear.
        teeth = teeth.Union(
            Shape::Polygon({centre + out * 26.0f + side * 9.0f, centre + out * 41.0f + side * 5.5f,
                            centre + out * 41.0f - side * 5.5f, centre + out * 26.0f - side * 9.0f})
                .Grown(1.5f));
    }
    // Teeth start at 26 units, inside the body's radius of 31, so no gap can open at their roots.
    // The hole is cut last to go through everything.
    const Shape gear = Shape::Circle(centre, 31.0f).SmoothUnion(teeth, 3.0f);
    return Draw(gear.Minus(Shape::Circle(centre, 12.5f)));
}

Canvas IconBook::Close()
{
    // This is a radius, so the strokes are 9.9 units wide, slightly more than the shared width.
    const float r = stroke * 0.55f;
    return Draw(Shape::Capsule({23.0f, 23.0f}, {77.0f, 77.0f}, r)
                    .Union(Shape::Capsule({77.0f, 23.0f}, {23.0f, 77.0f}, r)));
}

Canvas IconBook::Clock()
{
    const Vec2 centre{50.0f, 56.0f};
    const Shape rim = Shape::Circle(centre, 33.0f).Outline(stroke);
    const Shape crown = Bar(40.0f, 6.0f, 60.0f, 14.0f, 3.0f).Union(Bar(46.0f, 12.0f, 54.0f, 22.0f));
    const Shape side =
        Shape::RoundedRect(centre + Vec2::FromAngle(-45.0f) * 40.0f, {6.0f, 4.0f}, 2.0f, 45.0f);
    const Shape hand = Shape::Capsule(centre, centre + Vec2::FromAngle(-50.0f) * 19.0f, 3.6f);
    const Shape hub = Shape::Circle(centre, 5.5f);
    // The top tick starts the union, and the loop adds those at the right, bottom and left.
    Shape ticks = Shape::Capsule(centre + Vec2{0.0f, -22.0f}, centre + Vec2{0.0f, -18.0f}, 2.2f);
    for (float angle : {0.0f, 90.0f, 180.0f})
    {
        const Vec2 dir = Vec2::FromAngle(angle);
        ticks = ticks.Union(Shape::Capsule(centre + dir * 22.0f, centre + dir * 18.0f, 2.2f));
    }
    return Draw(rim.Union(crown).Union(side).Union(hand).Union(hub).Union(ticks));
}

Canvas IconBook::Target()
{
    const Vec2 centre{50.0f, 50.0f};
    const Shape rings =
        Shape::Circle(centre, 39.5f).Outline(stroke).Union(Shape::Circle(centre, 22.5f).Outline(stroke));
    return Draw(rings.Union(Shape::Circle(centre, 8.5f)));
}

Canvas IconBook::Moves()
{
    // Rotation comes before the move because the print is centred on the origin; turned afterwards
    // about that point, it would swing away from its place. The 20 units of height between the
    // prints make a stride.
    const Shape left = Footprint().Rotated(-12.0f, {}).Moved({31.0f, 60.0f});
    const Shape right = Footprint().Rotated(12.0f, {}).Moved({69.0f, 40.0f});
    return Draw(left.Union(right));
}

Canvas IconBook::Lock()
{
    // The arc is the upper half circle. Its left end is centred at 50 - 17.5 = 32.5, and with a
    // width of 9 it spans 28 to 37, exactly the left bar. The legs reach y = 52, below the body's
    // top at 47, so the parts join.
    const Shape shackle = Shape::Arc({50.0f, 38.0f}, 17.5f, stroke, 180.0f, 360.0f)
                              .Union(Bar(28.0f, 38.0f, 37.0f, 52.0f))
                              .Union(Bar(63.0f, 38.0f, 72.0f, 52.0f));
    const Shape body = Bar(19.0f, 47.0f, 81.0f, 91.0f, 7.0f);
    const Shape keyhole =
        Shape::Circle({50.0f, 63.0f}, 6.5f)
            .Union(
                Shape::Polygon({{47.0f, 64.0f}, {53.0f, 64.0f}, {55.0f, 79.0f}, {45.0f, 79.0f}}).Grown(0.8f));
    return Draw(shackle.Union(body.Minus(keyhole)));
}

Canvas IconBook::Tick()
{
    // Both strokes share the point (40, 74) and the same radius, which gives the corner a round,
    // even joint.
    return Draw(Shape::Capsule({18.0f, 52.0f}, {40.0f, 74.0f}, 8.0f)
                    .Union(Shape::Capsule({40.0f, 74.0f}, {82.0f, 28.0f}, 8.0f)));
}

// The triangle spans x = 30 to 82, with its middle at 56, while its centre of mass is near 47.3;
// moving it to centre either one would upset the balance.
Canvas IconBook::Play()
{
    // Its outline sits right of the middle and its weight left of it, so it looks centred in a circle.
    return Draw(Shape::Polygon({{30.0f, 20.0f}, {82.0f, 50.0f}, {30.0f, 80.0f}}).Grown(5.0f));
}

} // namespace Tools
