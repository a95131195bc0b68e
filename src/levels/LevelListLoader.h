#pragma once
// Reads the level list: a JSON array, element i being level id i.
//   {"moves": 20, "target": 30}                                   classic (no "type", or "classic")
//   {"type": "time", "time": 60, "target": 40}                    time challenge
//   {"type": "color", "moves": 18, "targets": {"Red": 10, "Blue": 8}}   colour challenge
// Any element may add "twoStars" and "threeStars": the moves (or whole seconds) a win must leave for two
// and three stars; without them every win earns three. A missing key leaves the field at 0 or false;
// "isComplete" is carried along. Each problem is one error line naming the file, the element and the problem;
// a faulty field reads as missing, so the other levels keep their ids. A value that would make a level
// unplayable keeps the level in its place with a playable value: a time challenge without a usable time of 1
// second or more gets 60 seconds, "moves" given but not 1 or more reads as 20, and a colour target of
// special balls (which cannot be chained) is left out.

#include "levels/LevelData.h"

#include <memory>
#include <string>
#include <vector>

namespace Model
{

class LevelListLoader
{
public:
    /** the levels of a list's text; invalid JSON or a non-array gives no levels and an error line */
    static std::vector<std::unique_ptr<LevelData>> Parse(const std::string& text,
                                                         const std::string& fileName);
};

} // namespace Model
