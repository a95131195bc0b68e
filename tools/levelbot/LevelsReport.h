#pragma once
// The page docs/levels.md: how it was made, the curve's summary against its goals, the picture, and a
// row per level with its mode, target, star thresholds, and each bot's win rate and mean moves (or
// seconds) left in the games it won. The page records the level data's fingerprint on a line of its
// own, which RecordedFingerprint reads back.

#include "LevelCatalog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace LevelBot
{

/** one bot's games of one level */
struct BotTally
{
    std::int32_t games = 0;
    std::int32_t wins = 0;
    /** moves or seconds left, summed over the wins */
    double leftSum = 0.0;
    /** what was left at each win, for the star thresholds */
    std::vector<double> lefts;

    double WinRate() const { return games > 0 ? 100.0 * wins / games : 0.0; }
    std::optional<double> MeanLeft() const
    {
        return wins > 0 ? std::optional<double>(leftSum / wins) : std::nullopt;
    }
};

struct LevelRow
{
    LevelEntry level;
    BotTally greedy;
    BotTally weak;
    /** the greedy bot in a time challenge at the fast and the slow pace */
    std::optional<BotTally> greedyFast;
    std::optional<BotTally> greedySlow;
};

struct ReportSettings
{
    std::int32_t seeds = 0;
    double pace = 0.0;
    double fastPace = 0.0;
    double slowPace = 0.0;
    std::string fingerprint;
    /** the command that makes the page again */
    std::string command;
    /** the picture's name, next to the page */
    std::string plotName;
};

/** the curve's figures against its goals */
struct CurveSummary
{
    double lowest = 0.0;
    std::int32_t lowestLevel = 0;
    double lowestOfFirstTen = 0.0;
    double largestDrop = 0.0;
    std::int32_t largestDropLevel = 0;
    double firstHalfMean = 0.0;
    double secondHalfMean = 0.0;

    static CurveSummary Of(const std::vector<LevelRow>& rows);
};

class LevelsReport
{
public:
    static constexpr const char* kFingerprintLabel = "Level data fingerprint: ";

    static std::string Markdown(const std::vector<LevelRow>& rows, const ReportSettings& settings);
    /** the fingerprint a page records; nothing when it records none */
    static std::optional<std::string> RecordedFingerprint(const std::string& page);
};

} // namespace LevelBot
