#pragma once
// A point or direction in design units (y grows downward, as in the image).

#include <cmath>

namespace Tools
{

struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator-() const { return {-x, -y}; }

    /** dot product */
    float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    /** length; zero for the zero vector */
    float Length() const { return std::sqrt(x * x + y * y); }
    /** turned clockwise on screen by the angle in degrees */
    Vec2 Rotated(float degrees) const
    {
        const float r = degrees * 3.14159265f / 180.0f;
        const float c = std::cos(r);
        const float s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
    /** the unit vector at the angle in degrees (0 points right, 90 points down) */
    static Vec2 FromAngle(float degrees) { return Vec2{1.0f, 0.0f}.Rotated(degrees); }
};

} // namespace Tools
