/*
 * Builds regions as signed distance functions paired with a bounding box. The factories make basic
 * forms, and the operators wrap copies of their operands' functions in a new one, so a result does
 * not depend on the lifetime of the shapes it came from. Nothing is evaluated until a distance is
 * asked for, and the cost of a query grows with the number of operations nested in it. An operator
 * that moves or enlarges the region has to adjust the box to match.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Tools
{

namespace
{

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Projects p onto the line, clamps the result to the segment and measures to that point. A segment
// of zero length counts as the point a, so a capsule with equal ends is a disc.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float lengthSquared = ba.Dot(ba);
    const float t = lengthSquared > 0.0f ? Clamp01(pa.Dot(ba) / lengthSquared) : 0.0f;
    return (pa - ba * t).Length();
}

Box BoxAround(Vec2 centre, float radius)
{
    return {centre - Vec2{radius, radius}, centre + Vec2{radius, radius}};
}

Box PointsBox(const std::vector<Vec2>& points)
{
    // Starting from an inverted infinite box lets the first point set both corners.
    const float inf = std::numeric_limits<float>::infinity();
    Box box{{inf, inf}, {-inf, -inf}};
    for (const Vec2& p : points)
    {
        box = box.Joined({p, p});
    }
    return box;
}

} // namespace

Shape::Shape(Distance distance, Box bounds) : _distance(std::move(distance)), _bounds(bounds) {}

Shape Shape::Circle(Vec2 centre, float radius)
{
    return Shape([centre, radius](Vec2 p) { return (p - centre).Length() - radius; },
                 BoxAround(centre, radius));
}

Shape Shape::Ellipse(Vec2 centre, Vec2 radii, float degrees)
{
    // Scaling to a unit circle and back by the smaller radius never overstates the distance.
    const float smaller = std::min(radii.x, radii.y);
    return Shape(
        [centre, radii, degrees, smaller](Vec2 p)
        {
            // Turning the point backwards is the same as turning the shape forwards, so the
            // formula below can stay axis-aligned.
            const Vec2 q = (p - centre).Rotated(-degrees);
            return (Vec2{q.x / radii.x, q.y / radii.y}.Length() - 1.0f) * smaller;
        },
        BoxAround(centre, std::max(radii.x, radii.y)));
}

Shape Shape::RoundedRect(Vec2 centre, Vec2 halfSize, float radius, float degrees)
{
    // A radius equal to the smaller half size gives fully round ends, and a larger one is cut to
    // that.
    const float r = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    // The half diagonal reaches the corners at any angle, so a turned rectangle gets a loose but
    // sufficient box.
    const float reach = halfSize.Length();
    return Shape(
        [centre, halfSize, r, degrees](Vec2 p)
        {
            const Vec2 q0 = (p - centre).Rotated(-degrees);
            // Measures from the rectangle shrunk by r, folded into one quadrant. With half size 10
            // x 5 and r = 2, the point (13, 0) gives q = (5, -3), an outside length of 5 and a
            // distance of 3.
            const Vec2 q{std::abs(q0.x) - halfSize.x + r, std::abs(q0.y) - halfSize.y + r};
            const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        degrees == 0.0f ? Box{centre - halfSize, centre + halfSize} : BoxAround(centre, reach));
}

Shape Shape::Polygon(std::vector<Vec2> points)
{
    if (points.size() < 3)
    {
        // The distance is positive everywhere and the box has its min above its max, so no point
        // counts as inside.
        return Shape([](Vec2) { return std::numeric_limits<float>::max(); }, Box{{1, 1}, {0, 0}});
    }
    const Box bounds = PointsBox(points);
    return Shape(
        [v = std::move(points)](Vec2 p)
        {
            // Squared distances are compared, which leaves a single square root for the end.
            float best = (p - v[0]).Dot(p - v[0]);
            float sign = 1.0f;
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
            {
                // Neighbouring points must differ, since the edge's squared length is a divisor
                // below.
                const Vec2 e = v[j] - v[i];
                const Vec2 w = p - v[i];
                const Vec2 b = w - e * Clamp01(w.Dot(e) / e.Dot(e));
                best = std::min(best, b.Dot(b));
                const bool above = p.y >= v[i].y;
                const bool below = p.y < v[j].y;
                const bool left = e.x * w.y > e.y * w.x;
                // The sign flips for each edge crossed by a horizontal ray from p, so an odd count
                // means inside. Testing both directions of an edge makes the winding irrelevant,
                // and the half-open test on y counts a shared corner once.
                if ((above && below && left) || (!above && !below && !left))
                {
                    sign = -sign;
                }
            }
            return sign * std::sqrt(best);
        },
        bounds);
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius)
{
    return Shape([a, b, radius](Vec2 p) { return SegmentDistance(p, a, b) - radius; },
                 Box{a, a}.Joined({b, b}).Grown(radius));
}

Shape Shape::Arc(Vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees)
{
    // The span is limited to one full turn, at which point the angle test below accepts the whole
    // ring.
    const float span = std::clamp(toDegrees - fromDegrees, 0.0f, 360.0f);
    const float half = thickness * 0.5f;
    const Vec2 start = centre + Vec2::FromAngle(fromDegrees) * radius;
    const Vec2 end = centre + Vec2::FromAngle(toDegrees) * radius;
    return Shape(
        [centre, radius, half, fromDegrees, span, start, end](Vec2 p)
        {
            const Vec2 d = p - centre;
            float angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f - fromDegrees;
            angle = std::fmod(angle, 360.0f);
            // fmod keeps the sign of its input. For an arc from -90 to 180, a point at -100 gives
            // -10 and then 350, which is beyond the span of 270 and so falls to the round ends.
            if (angle < 0.0f)
            {
                angle += 360.0f;
            }
            if (angle <= span)
            {
                return std::abs(d.Length() - radius) - half;
            }
            return std::min((p - start).Length(), (p - end).Length()) - half;
        },
        BoxAround(centre, radius + half));
}

Shape Shape::Star(Vec2 centre, float outer, float inner, int points, float degrees)
{
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i)
    {
        // Corners alternate between the outer and inner radius. Five points give ten corners 36
        // degrees apart.
        const float angle = degrees + static_cast<float>(i) * 180.0f / static_cast<float>(points);
        corners.push_back(centre + Vec2::FromAngle(angle) * (i % 2 == 0 ? outer : inner));
    }
    return Polygon(std::move(corners));
}

Shape Shape::Curve(Vec2 from, Vec2 control, Vec2 to, float radius)
{
    // A fine polyline is exact enough at sprite sizes and keeps the distance honest.
    constexpr int steps = 32;
    std::vector<Vec2> line;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / steps;
        const float u = 1.0f - t;
        line.push_back(from * (u * u) + control * (2.0f * u * t) + to * (t * t));
    }
    const Box bounds = PointsBox(line).Grown(radius);
    return Shape(
        [line = std::move(line), radius](Vec2 p)
        {
            float best = std::numeric_limits<float>::max();
            for (std::size_t i = 1; i < line.size(); ++i)
            {
                best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
            }
            return best - radius;
        },
        bounds);
}

Shape Shape::Union(const Shape& other) const
{
    return Shape([a = _distance, b = other._distance](Vec2 p) { return std::min(a(p), b(p)); },
                 _bounds.Joined(other._bounds));
}

Shape Shape::SmoothUnion(const Shape& other, float k) const
{
    return Shape(
        [a = _distance, b = other._distance, k](Vec2 p)
        {
            const float da = a(p);
            const float db = b(p);
            // h is the share of this shape. Where the distances differ by k or more it reaches 0
            // or 1 and the result is a plain union. With k = 4 and both distances 1, h is 0.5 and
            // the result is 1 - 4 * 0.25 = 0, so the edge moves out to that point. k must be above
            // zero.
            const float h = Clamp01(0.5f + 0.5f * (db - da) / k);
            // The last term is largest at h = 0.5, where it is k / 4, and the box grows by the
            // same amount.
            return db + (da - db) * h - k * h * (1.0f - h);
        },
        _bounds.Joined(other._bounds).Grown(k * 0.25f));
}

Shape Shape::Minus(const Shape& other) const
{
    // Negating the other distance swaps its inside and outside. Cutting never adds area, so this
    // shape's box still holds the result.
    return Shape([a = _distance, b = other._distance](Vec2 p) { return std::max(a(p), -b(p)); }, _bounds);
}

Shape Shape::Intersect(const Shape& other) const
{
    return Shape([a = _distance, b = other._distance](Vec2 p) { return std::max(a(p), b(p)); },
                 _bounds.Crossed(other._bounds));
}

Shape Shape::Grown(float amount) const
{
    // Shrinking keeps the old box, which is then larger than needed but still holds the region.
    return Shape([a = _distance, amount](Vec2 p) { return a(p) - amount; },
                 _bounds.Grown(std::max(amount, 0.0f)));
}

Shape Shape::Outline(float width) const
{
    const float half = width * 0.5f;
    return Shape([a = _distance, half](Vec2 p) { return std::abs(a(p)) - half; }, _bounds.Grown(half));
}

Shape Shape::Moved(Vec2 offset) const
{
    return Shape([a = _distance, offset](Vec2 p) { return a(p - offset); },
                 Box{_bounds.min + offset, _bounds.max + offset});
}

Shape Shape::Rotated(float degrees, Vec2 pivot) const
{
    if (_bounds.Empty())
    {
        // An inverted box has to be returned unchanged, because joining its turned corners would
        // make an ordinary box out of it.
        return *this;
    }
    const Vec2 corners[] = {
        _bounds.min, {_bounds.max.x, _bounds.min.y}, _bounds.max, {_bounds.min.x, _bounds.max.y}};
    std::vector<Vec2> turned;
    for (const Vec2& c : corners)
    {
        turned.push_back(pivot + (c - pivot).Rotated(degrees));
    }
    // The box surrounds the turned corners of the old box, so repeated turns make it looser
    // without changing the region itself.
    return Shape([a = _distance, degrees, pivot](Vec2 p) { return a(pivot + (p - pivot).Rotated(-degrees)); },
                 PointsBox(turned));
}

} // namespace Tools
