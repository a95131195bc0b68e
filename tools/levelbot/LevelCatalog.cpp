/*
 * Turns the data folder into plain rows for display and into a hash that tells one state of the
 * level files from another. Load reads the level list first and gives up with an empty catalog if
 * it is absent, then loads the board size, which the level configs need, and joins each level to
 * its config by zero-based position. Fingerprint shares only the raw file reader with Load and
 * parses nothing, so any byte change alters its input, even one that leaves the levels the same.
 */
#include "LevelCatalog.h"

#include "base/SettingsFile.h"
#include "board/BallConfigLoader.h"
#include "board/BallType.h"
#include "board/BoardSettings.h"
#include "levels/ClassicLevelData.h"
#include "levels/ColorLevelData.h"
#include "levels/LevelConfigLoader.h"
#include "levels/LevelListLoader.h"
#include "levels/TimeLevelData.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace LevelBot
{

namespace
{

// Binary mode keeps the bytes as they are on disk, which the hash depends on. An unreadable file
// gives nullopt, while an empty one gives an empty string, so callers can tell the two apart.
std::optional<std::string> ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only the first config with the id counts, since the loop returns from inside it. A level without
// a config gives an empty string, the same as a config with nothing to tell.
std::string Features(const std::vector<Model::LevelConfig>& configs, std::int32_t id)
{
    for (const Model::LevelConfig& config : configs)
    {
        if (config.LvlId() != id)
        {
            continue;
        }
        std::vector<std::string> parts;
        if (config.IsTutorial())
        {
            parts.emplace_back("lesson");
        }
        if (!config.StaticBalls().empty())
        {
            // The balls are called special only when the config names one ball for them, that ball
            // is of the Special type and the colour is not random; the null test on Ball() must
            // stay ahead of the access to its data.
            const bool special = !config.RandomColor() && config.Ball() &&
                                 config.Ball()->BallData().Type() == Model::BallType::Special;
            parts.emplace_back(std::to_string(config.StaticBalls().size()) +
                               (special ? " special balls" : " fixed balls"));
        }
        std::string joined;
        for (const std::string& part : parts)
        {
            // A tutorial with three static balls reads "lesson, 3 fixed balls".
            joined += (joined.empty() ? "" : ", ") + part;
        }
        return joined;
    }
    return {};
}

} // namespace

const std::vector<std::string>& LevelCatalog::FingerprintedFiles()
{
    // The order is part of the hash: swapping the two names changes the fingerprint of unchanged
    // data.
    static const std::vector<std::string> files{"LevelsData/LevelsData.json", "LevelConfigs.json"};
    return files;
}

std::string LevelCatalog::Fingerprint(const std::filesystem::path& dataDir)
{
    // The 64-bit FNV-1a starting value; the multiplier below is the prime that belongs to it.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::string& name : FingerprintedFiles())
    {
        const auto text = ReadText(dataDir / name);
        if (!text)
        {
            // One unreadable file voids the whole result, so a partial hash can't pass for a full
            // one.
            return {};
        }
        // The name goes in ahead of the bytes, so the same text moved from one file to the other
        // gives a different hash.
        for (const char c : name + '\n' + *text)
        {
            // Without the cast a negative char would be sign-extended and flip the upper 56 bits
            // too, and the result would depend on the platform's char.
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ULL;
        }
    }
    // Sixteen digits, padded with zeros, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

LevelCatalog LevelCatalog::Load(const std::filesystem::path& dataDir)
{
    LevelCatalog catalog;
    const auto list = ReadText(dataDir / "LevelsData" / "LevelsData.json");
    if (!list)
    {
        return catalog;
    }
    const auto board = Model::BoardSettings::Read(Model::SettingsFile::Load(dataDir / "Game.json"));
    const auto configs = Model::LevelConfigLoader::Load(dataDir / "LevelConfigs.json",
                                                        Model::BallConfigLoader::Load(dataDir / "Balls.json"),
                                                        {board.rowCount, board.columnCount});
    const auto levels = Model::LevelListLoader::Parse(*list, "LevelsData.json");
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        LevelEntry entry;
        const Model::LevelData& level = *levels[i];
        if (const auto* classic = dynamic_cast<const Model::ClassicLevelData*>(&level))
        {
            entry.mode = "Classic";
            entry.allowance = classic->Moves();
            entry.target =
                std::to_string(classic->Target()) + " in " + std::to_string(classic->Moves()) + " moves";
        }
        else if (const auto* timed = dynamic_cast<const Model::TimeLevelData*>(&level))
        {
            entry.mode = "TimeChallenge";
            entry.timed = true;
            entry.allowance = timed->Time();
            entry.target = std::to_string(timed->Target()) + " in " + std::to_string(timed->Time()) + " s";
        }
        else if (const auto* colour = dynamic_cast<const Model::ColorLevelData*>(&level))
        {
            entry.mode = "ColorChallenge";
            entry.allowance = colour->Moves();
            // Red 8 and Blue 8 with 15 moves become "Red 8, Blue 8 in 15 moves"; the comma is
            // added only once the text has something in it.
            for (const auto& [type, count] : colour->Target())
            {
                entry.target += (entry.target.empty() ? "" : ", ") + std::string(Model::BallTypeName(type)) +
                                " " + std::to_string(count);
            }
            entry.target += " in " + std::to_string(colour->Moves()) + " moves";
        }
        if (level.Stars())
        {
            entry.twoStars = level.Stars()->two;
            entry.threeStars = level.Stars()->three;
        }
        // Configs are matched by zero-based position in the list, the same number a GameRequest
        // carries as its level.
        entry.features = Features(configs, static_cast<std::int32_t>(i));
        catalog._levels.push_back(std::move(entry));
    }
    return catalog;
}

} // namespace LevelBot
