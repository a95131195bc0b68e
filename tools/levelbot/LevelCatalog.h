#pragma once
// The level list as a designer reads it, from the data folder through the game's own loaders: each
// level's mode, its target in words, what is special about it and its star thresholds; and a
// fingerprint of the two level files, which the page records so a stale page can be told.
//
//   LevelCatalog catalog = LevelCatalog::Load(dataDir);
//   for (const LevelEntry& level : catalog.Levels()) { ... level.target ... }

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace LevelBot
{

struct LevelEntry
{
    /** "Classic", "TimeChallenge" or "ColorChallenge" */
    std::string mode;
    /** e.g. "40 in 16 moves", "45 in 60 s", "Red 8, Blue 8 in 15 moves" */
    std::string target;
    /** "lesson", "fixed balls", "special balls" joined, or empty */
    std::string features;
    bool timed = false;
    /** moves, or seconds of a time challenge */
    std::int32_t allowance = 0;
    std::optional<std::int32_t> twoStars;
    std::optional<std::int32_t> threeStars;
};

class LevelCatalog
{
public:
    /** the files the fingerprint covers, relative to the data folder */
    static const std::vector<std::string>& FingerprintedFiles();

    /** the levels of the data folder; an empty list when it has none */
    static LevelCatalog Load(const std::filesystem::path& dataDir);
    /** a hexadecimal FNV-1a hash of the fingerprinted files' bytes; empty when one cannot be read */
    static std::string Fingerprint(const std::filesystem::path& dataDir);

    const std::vector<LevelEntry>& Levels() const { return _levels; }

private:
    std::vector<LevelEntry> _levels;
};

} // namespace LevelBot
