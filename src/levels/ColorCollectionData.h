#pragma once
#include "levels/BallCounts.h"
#include "levels/CustomCollectionData.h"

namespace Model
{

/** A colour challenge move: the balls it collected, by colour. */
class ColorCollectionData final : public CustomCollectionData
{
public:
    ColorCollectionData() = default;
    explicit ColorCollectionData(BallCounts collectedBalls) : collectedBalls(std::move(collectedBalls)) {}

    BallCounts collectedBalls;
};

} // namespace Model
