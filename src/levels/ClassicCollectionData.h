#pragma once
#include "levels/CustomCollectionData.h"

#include <cstdint>

namespace Model
{

/** A classic move: how many balls it collected. */
class ClassicCollectionData final : public CustomCollectionData
{
public:
    explicit ClassicCollectionData(std::int32_t ballsCount = 0) : ballsCount(ballsCount) {}

    std::int32_t ballsCount = 0;
};

} // namespace Model
