#pragma once
// The player's persisted record: progress, bombs, settings, the daily bonus moment and the
// tutorials already done. Game code may change the fields directly or through the setters.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Model
{

class DataSave
{
public:
    /** the most bombs a player can hold; more is never stored, so no sum can overflow */
    static constexpr std::int32_t maxBombsCount = 9999;

    /** a bomb count after a change, held within 0 and maxBombsCount whatever the change */
    static std::int32_t BombsAfter(std::int32_t count, std::int64_t change)
    {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{count} + std::clamp<std::int64_t>(change, -maxBombsCount - 1, maxBombsCount + 1), 0,
            maxBombsCount));
    }

    /** a new record: level 0, 15 bombs, every setting on */
    DataSave() : DataSave(0, 15, true, true, true) {}
    /** the five values given; no bonus moment, no completed tutorial */
    DataSave(std::int32_t completedLevelsCount, std::int32_t bombsCount, bool isMusicOn, bool isSoundsOn,
             bool isNotificationsOn)
        : completedLevelsCount(completedLevelsCount), bombsCount(bombsCount), isMusicOn(isMusicOn),
          isSoundsOn(isSoundsOn), isNotificationsOn(isNotificationsOn)
    {
    }

    std::int32_t completedLevelsCount = 0;
    std::int32_t bombsCount = 0;
    bool isMusicOn = false;
    bool isSoundsOn = false;
    bool isNotificationsOn = false;
    /** ticks of 100 ns since 0001-01-01 local time; 0 while not set */
    std::int64_t nextDailyBonusTicks = 0;
    /** level ids in the order they were added; may repeat */
    std::vector<std::int32_t> completedTutorials;

    std::int32_t CompletedLevelsCount() const { return completedLevelsCount; }
    std::int32_t BombsCount() const { return bombsCount; }
    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundsOn() const { return isSoundsOn; }
    bool IsNotificationsOn() const { return isNotificationsOn; }
    std::int64_t NextDailyBonusTicks() const { return nextDailyBonusTicks; }
    const std::vector<std::int32_t>& CompletedTutorials() const { return completedTutorials; }

    /** a negative count is stored as 0 */
    void SetCompletedLvlCount(std::int32_t count) { completedLevelsCount = std::max(count, 0); }
    /** held within 0 and maxBombsCount */
    void SetBombsCount(std::int32_t count) { bombsCount = BombsAfter(count, 0); }
    /** adds (or with a negative change takes) bombs, stopping at 0 and maxBombsCount */
    void AddBombs(std::int64_t change) { bombsCount = BombsAfter(bombsCount, change); }
    void SetMusic(bool isOn) { isMusicOn = isOn; }
    void SetSounds(bool isOn) { isSoundsOn = isOn; }
    void SetNotifications(bool isOn) { isNotificationsOn = isOn; }
    void SetNextDailyBonusTicks(std::int64_t ticks) { nextDailyBonusTicks = ticks; }

    /** appends the id even when it is already there */
    void AddCompletedTutorial(std::int32_t id) { completedTutorials.push_back(id); }
    /** whether the id was ever added */
    bool ContainsCompletedTutorial(std::int32_t id) const;

    bool operator==(const DataSave&) const = default;
};

} // namespace Model
