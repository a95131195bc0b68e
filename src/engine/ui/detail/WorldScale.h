#pragma once
#include "engine/core/Matrix2D.h"

#include <cmath>

namespace Engine::detail
{

/** pixels per local unit of a transform (the mean of its two axis scales) */
inline float WorldScale(const Matrix2D& m)
{
    return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

} // namespace Engine::detail
