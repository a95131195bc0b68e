/*
 * Builds, multiplies and inverts affine transforms that act on column vectors, so in a product the
 * right-hand matrix applies first.
 */
#include "engine/core/Matrix2D.h"

#include <cmath>
#include <numbers>

namespace Engine
{

Matrix2D Matrix2D::TRS(Vector2 translation, float rotationDegrees, Vector2 scale)
{
    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    Matrix2D m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = translation.x;
    m.ty = translation.y;
    return m;
}

Matrix2D Matrix2D::operator*(const Matrix2D& o) const
{
    Matrix2D m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    // The right-hand translation passes through this matrix's linear part before this translation
    // is added.
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Matrix2D Matrix2D::Inverse() const
{
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f)
    {
        return Identity();
    }
    const float inv = 1.0f / det;
    Matrix2D m;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // Needs the inverted linear part from the lines above: scale 2 with tx 6 gives a = 0.5 and tx
    // = -3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

} // namespace Engine
