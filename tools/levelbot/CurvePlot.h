#pragma once
// The difficulty curve as a picture: each level's win rate for the greedy bot (a thick line) and the
// weak bot (a thin grey line), a dot per level in its mode's colour (classic blue, time challenge
// orange, colour challenge green), grid lines every 25 points, the 25-point floor in red, and level
// numbers every tenth level. Numbers are drawn as seven-segment digits, so no font is needed.
//
//   CurvePlot plot;
//   plot.Add({.greedy = 96.0, .weak = 40.0, .mode = "Classic"});
//   plot.Save("docs/levels.png", error);

#include <filesystem>
#include <string>
#include <vector>

namespace LevelBot
{

struct CurvePoint
{
    /** win rates in percent */
    double greedy = 0.0;
    double weak = 0.0;
    std::string mode;
};

class CurvePlot
{
public:
    void Add(CurvePoint point) { _points.push_back(std::move(point)); }
    /** writes the PNG; false with the problem */
    bool Save(const std::filesystem::path& file, std::string& error) const;

private:
    std::vector<CurvePoint> _points;
};

} // namespace LevelBot
