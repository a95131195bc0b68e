#pragma once
// A region of the plane given by a signed distance (negative inside, in design units) and a box
// that holds it. Every distance here changes by at most one unit per unit moved, which lets the
// canvas skip supersampling far from an edge.
//
//   auto gear = Shape::Circle({50, 50}, 28).Union(teeth).Minus(Shape::Circle({50, 50}, 11));
//   canvas.Fill(gear, Paint::Solid(Rgba::Grey(1)));

#include "Box.h"
#include "Vec2.h"

#include <functional>
#include <vector>

namespace Tools
{

class Shape
{
public:
    using Distance = std::function<float(Vec2)>;

    Shape(Distance distance, Box bounds);

    /** signed distance at the point: negative inside, zero on the edge */
    float DistanceAt(Vec2 p) const { return _distance(p); }
    /** a box holding every inside point */
    const Box& Bounds() const { return _bounds; }

    /** a disc */
    static Shape Circle(Vec2 centre, float radius);
    /** an ellipse turned by the angle in degrees; the distance is a safe underestimate */
    static Shape Ellipse(Vec2 centre, Vec2 radii, float degrees = 0.0f);
    /** a rectangle with round corners of the radius (clamped to the half size), turned by degrees */
    static Shape RoundedRect(Vec2 centre, Vec2 halfSize, float radius, float degrees = 0.0f);
    /** a simple polygon in any winding; fewer than three points gives an empty shape */
    static Shape Polygon(std::vector<Vec2> points);
    /** a segment thickened by the radius, with round ends */
    static Shape Capsule(Vec2 a, Vec2 b, float radius);
    /** a round-ended stroke along a circle from one angle clockwise to another (degrees) */
    static Shape Arc(Vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees);
    /** a star of the given number of points; the first point is at the angle (degrees) */
    static Shape Star(Vec2 centre, float outer, float inner, int points, float degrees);
    /** a thick round-ended stroke along a quadratic curve */
    static Shape Curve(Vec2 from, Vec2 control, Vec2 to, float radius);

    /** both regions */
    Shape Union(const Shape& other) const;
    /** both regions, joined by a fillet of about the size k */
    Shape SmoothUnion(const Shape& other, float k) const;
    /** this region without the other */
    Shape Minus(const Shape& other) const;
    /** the common part */
    Shape Intersect(const Shape& other) const;
    /** grown by the amount on every side; negative shrinks */
    Shape Grown(float amount) const;
    /** a band of the width centred on the edge */
    Shape Outline(float width) const;
    /** moved by the offset */
    Shape Moved(Vec2 offset) const;
    /** turned clockwise by degrees about the pivot */
    Shape Rotated(float degrees, Vec2 pivot) const;

private:
    Distance _distance;
    Box _bounds;
};

} // namespace Tools
