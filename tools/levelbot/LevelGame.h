#pragma once
// One level played headless by a bot, through the game's own scene: the level is reached through a
// save that has completed the levels before it, balls are dragged with the driver's `chain`, and the
// level's mode decides. In a lesson the bot does what the step shows (the chain, the bomb button, the
// blast). A move of a time challenge takes the pace in seconds of game time, from the press until the
// next press, and at least until the board is at rest.
//
//   LevelGame game({dataDir, assetDir, saveDir});
//   GameResult result = game.Play({.level = 12, .seed = 7, .bot = BotKind::Greedy, .pace = 1.5});

#include <cstdint>
#include <filesystem>

namespace LevelBot
{

enum class BotKind
{
    /** the longest chain; in a colour challenge, of a colour still wanted */
    Greedy,
    /** a random walk of two or more balls of one colour */
    Weak,
};

struct GameRequest
{
    std::int32_t level = 0;
    std::uint64_t seed = 0;
    BotKind bot = BotKind::Greedy;
    /** seconds a move takes in a time challenge */
    double pace = 1.5;
};

struct GameResult
{
    bool won = false;
    /** moves left, or whole seconds left in a time challenge, when won */
    double left = 0.0;
    /** chains made */
    std::int32_t moves = 0;
    /** balls counted towards the target (all colours' targets together in a colour challenge) */
    std::int32_t collected = 0;
};

struct BotFolders
{
    std::filesystem::path data;
    std::filesystem::path assets;
    /** a scratch folder for the save; its files are replaced for every game */
    std::filesystem::path save;
};

class LevelGame
{
public:
    /** a game that never ends is given up after this much game time and counts as lost */
    static constexpr double kGiveUpSeconds = 900.0;

    explicit LevelGame(BotFolders folders) : _folders(std::move(folders)) {}

    GameResult Play(const GameRequest& request) const;

private:
    BotFolders _folders;
};

} // namespace LevelBot
