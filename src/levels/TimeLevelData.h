#pragma once
#include "levels/LevelData.h"

#include <cstdint>

namespace Model
{

/** A time challenge: a number of whole seconds to collect a number of balls. */
class TimeLevelData final : public LevelData
{
public:
    TimeLevelData(std::int32_t time, std::int32_t target, bool isComplete = false)
        : time(time), target(target), isComplete(isComplete)
    {
    }

    /** the time limit in whole seconds */
    std::int32_t Time() const { return time; }
    std::int32_t Target() const { return target; }
    /** carried with the record; nothing reads it */
    bool IsComplete() const { return isComplete; }

private:
    std::int32_t time = 0;
    std::int32_t target = 0;
    bool isComplete = false;
};

} // namespace Model
