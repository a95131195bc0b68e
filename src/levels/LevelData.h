#pragma once
#include "levels/StarThresholds.h"

#include <optional>

namespace Model
{

/** A level of the level list; its class decides the mode the level is played in. */
class LevelData
{
public:
    /** every win of a level without thresholds earns three stars */
    static constexpr std::int32_t kStarsWithoutThresholds = 3;

    virtual ~LevelData() = default;

    /** what a win must leave for two and three stars; nothing when the list gives none */
    const std::optional<StarThresholds>& Stars() const { return stars; }
    void SetStars(std::optional<StarThresholds> thresholds) { stars = thresholds; }
    /** the stars a win earns with this much left of the moves or whole seconds */
    std::int32_t StarsFor(std::int32_t left) const
    {
        return stars ? stars->StarsFor(left) : kStarsWithoutThresholds;
    }

protected:
    LevelData() = default;
    LevelData(const LevelData&) = default;
    LevelData& operator=(const LevelData&) = default;

private:
    std::optional<StarThresholds> stars;
};

} // namespace Model
