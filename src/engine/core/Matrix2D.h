#pragma once
#include "engine/core/Vector2.h"

namespace Engine
{

/**
 * A 2-D affine transform, column-major:
 *   | a c tx |
 *   | b d ty |
 */
struct Matrix2D
{
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Matrix2D Identity() { return {}; }
    /** translation * rotation(degrees, counter-clockwise) * scale */
    static Matrix2D TRS(Vector2 translation, float rotationDegrees, Vector2 scale);

    Matrix2D operator*(const Matrix2D& o) const;
    Vector2 TransformPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 TransformVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /** the inverse; a singular matrix (a zero scale) gives the identity */
    Matrix2D Inverse() const;
};

} // namespace Engine
