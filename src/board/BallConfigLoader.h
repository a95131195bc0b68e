#pragma once
// Reads the ball kinds from data/Balls.json: a JSON array of records
//   {"name": "RedBall", "type": "Red", "sprite": "ball", "color": "#E44353", "lineColor": "#E44353", "score":
//   1}
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1. Every ordinary kind becomes a colour the
// board draws from; the "Special" record is the special ball.

#include "board/BallConfig.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Model
{

/** The board's ball configurations: the ordinary colours and the special ball. */
struct BallConfigSet
{
    std::vector<BallConfig> ordinary;
    BallConfig special;
};

class BallConfigLoader
{
public:
    /** the kinds of a file; a missing or broken file gives the built-in kinds and an error line naming it */
    static BallConfigSet Load(const std::filesystem::path& file);
    /** the kinds of a file's text; a bad record is skipped with an error line, and with no usable ordinary
     *  kind or no special kind the built-in ones fill in */
    static BallConfigSet Parse(const std::string& text, const std::string& fileName);
    /** five colours and the special ball */
    static BallConfigSet Defaults();
};

} // namespace Model
