#pragma once
#include "levels/CustomCollectionData.h"

#include <cstdint>

namespace Model
{

/** A time challenge move: how many balls it collected. */
class TimeCollectionData final : public CustomCollectionData
{
public:
    explicit TimeCollectionData(std::int32_t ballsCount = 0) : ballsCount(ballsCount) {}

    std::int32_t ballsCount = 0;
};

} // namespace Model
