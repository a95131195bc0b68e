#pragma once
#include "board/BallType.h"

#include <cstdint>
#include <map>

namespace Model
{

/** A number of balls per colour, in colour order. */
using BallCounts = std::map<BallType, std::int32_t>;

} // namespace Model
