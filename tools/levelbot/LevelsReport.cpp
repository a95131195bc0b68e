/*
 * Condenses the bots' tallies into a few curve figures and sets them, with one table row per
 * level, into a Markdown page. Markdown calls CurveSummary::Of for the figures and leaves the
 * rounding to the small formatting helpers, so the summary itself keeps full precision. Level
 * numbers come from a row's position, so the rows must begin with level 1 and have no gaps. The
 * fingerprint goes out behind kFingerprintLabel and RecordedFingerprint finds it by the same
 * label, which ties the writer and the reader together.
 */
#include "LevelsReport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace LevelBot
{

namespace
{

// A fixed number of decimals: 1.5 with one decimal is "1.5", and 66.67 with none is "67".
std::string Fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A tally without games has a win rate of 0 and so reads "0%".
std::string Rate(const BotTally& tally)
{
    return Fixed(tally.WinRate(), 0) + "%";
}

// A bot that never won has no mean, and the dash keeps that apart from wins with nothing left.
// Only time challenges get a unit.
std::string Left(const BotTally& tally, bool timed)
{
    const auto mean = tally.MeanLeft();
    return mean ? Fixed(*mean, 1) + (timed ? " s" : "") : "-";
}

// Shortens the catalog's mode names for the table; any name other than the two tested reads
// "classic".
std::string ModeName(const std::string& mode)
{
    if (mode == "TimeChallenge")
    {
        return "time";
    }
    if (mode == "ColorChallenge")
    {
        return "colour";
    }
    return "classic";
}

} // namespace

// Uses the greedy bot's win rate at the normal pace alone; the weak bot and the other paces have
// no part in these figures.
CurveSummary CurveSummary::Of(const std::vector<LevelRow>& rows)
{
    CurveSummary summary;
    // Returns before the 101 starting values are set, so an empty list shows zeros, and the
    // second-half mean below never divides by zero.
    if (rows.empty())
    {
        return summary;
    }
    // Above any possible percentage, so the first row always replaces both values and gives the
    // lowest level its number.
    summary.lowest = 101.0;
    summary.lowestOfFirstTen = 101.0;
    double firstSum = 0.0;
    double secondSum = 0.0;
    // Rounded down, so with an odd count the middle level belongs to the second half: 5 rows split
    // into 2 and 3.
    const std::size_t half = rows.size() / 2;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const double rate = rows[i].greedy.WinRate();
        // Strictly less, so among equal rates the earliest level is named.
        if (rate < summary.lowest)
        {
            summary.lowest = rate;
            summary.lowestLevel = static_cast<std::int32_t>(i) + 1;
        }
        // With fewer than ten rows this is the lowest of those there are.
        if (i < 10)
        {
            summary.lowestOfFirstTen = std::min(summary.lowestOfFirstTen, rate);
        }
        // The first row has no neighbour before it. Rates of 90, 60 and 70 give a drop of 30 into
        // level 2; the rise to 70 is negative and ignored. A curve that never falls keeps a drop
        // of 0 and level 0.
        if (i > 0 && rows[i - 1].greedy.WinRate() - rate > summary.largestDrop)
        {
            summary.largestDrop = rows[i - 1].greedy.WinRate() - rate;
            summary.largestDropLevel = static_cast<std::int32_t>(i) + 1;
        }
        (i < half ? firstSum : secondSum) += rate;
    }
    // A single row makes the first half empty, hence the test; the second half then holds that
    // row.
    summary.firstHalfMean = half > 0 ? firstSum / static_cast<double>(half) : 0.0;
    summary.secondHalfMean = secondSum / static_cast<double>(rows.size() - half);
    return summary;
}

// Only builds the text and writes no file. The fingerprint must stay at the start of its own line,
// because that is where RecordedFingerprint looks. The first figure under "The curve" and those
// beside it are measurements next to their goals; no goal is enforced here.
std::string LevelsReport::Markdown(const std::vector<LevelRow>& rows, const ReportSettings& settings)
{
    const CurveSummary summary = CurveSummary::Of(rows);
    std::ostringstream page;
    page << "# Levels and their difficulty curve\n\n"
         << "Made by `tools/levelbot`, which plays every level of `data/LevelsData/LevelsData.json` (with "
            "the fixed "
            "balls, special balls and lessons of `data/LevelConfigs.json`) headless through the game itself, "
         << settings.seeds << " seeds per level and bot. Made again with:\n\n"
         << "    " << settings.command << "\n\n"
         << "The test `LevelsPageIsCurrent` fails when the level data no longer matches the fingerprint "
            "below; "
            "make the page again after any change to the two files.\n\n"
         << kFingerprintLabel << "`" << settings.fingerprint << "`\n\n"
         << "## The bots\n\n"
         << "- **Greedy** takes the longest chain on the board (in a colour challenge, the longest of a "
            "colour "
            "still wanted, else the longest of any). It never closes a loop and never uses a bomb, so a "
            "player "
            "who sees loops does better.\n"
         << "- **Weak** starts on a random ball that has a neighbour of its colour and drags on to a random "
            "unvisited neighbour of that colour until there is none: a random chain of two or more.\n"
         << "- In a lesson both do what the step shows (the chain, the bomb button, the blast); the moves of "
            "the "
            "lesson count as in play.\n"
         << "- A move of a time challenge takes " << Fixed(settings.pace, 1)
         << " s from one press to the next (a steady human pace; never less than the board needs to come to "
            "rest). The greedy bot also plays each time challenge at "
         << Fixed(settings.fastPace, 1) << " s and " << Fixed(settings.slowPace, 1)
         << " s a move, to show how much the pace matters.\n"
         << "- \"Left\" is the mean of the moves (or whole seconds) left in the games the bot won.\n\n"
         << "## The curve\n\n"
         << "![Win rate by level](" << settings.plotName << ")\n\n"
         << "Greedy bot: the dark line, a dot per level in its mode's colour (classic blue, time orange, "
            "colour "
            "green); weak bot: the grey line and small dots; the red line is 25%.\n\n"
         << "| goal | measured |\n|---|---|\n"
         << "| every level won by the greedy bot at least 25% of the time | lowest "
         << Fixed(summary.lowest, 0) << "% (level " << summary.lowestLevel << ") |\n"
         << "| the first ten levels at least 90% | lowest " << Fixed(summary.lowestOfFirstTen, 0) << "% |\n"
         << "| no step between neighbours drops more than 25 points | largest drop "
         << Fixed(summary.largestDrop, 0) << " points (into level " << summary.largestDropLevel << ") |\n"
         << "| the curve falls gently overall | mean of the first half " << Fixed(summary.firstHalfMean, 0)
         << "%, of the second half " << Fixed(summary.secondHalfMean, 0) << "% |\n\n"
         << "## Levels\n\n"
         << "Stars: one for any win, two and three from the moves (or seconds) left given in the level's "
            "record (`twoStars`, `threeStars`).\n\n"
         << "| level | mode | target | also | stars 2 / 3 | greedy wins | greedy left | weak wins | weak "
            "left | "
            "greedy at "
         << Fixed(settings.fastPace, 1) << " / " << Fixed(settings.slowPace, 1) << " s |\n"
         << "|---:|---|---|---|---|---:|---:|---:|---:|---|\n";
    // The cells must keep the order of the header row above. A level without features or extra
    // paces still gets its empty cells, so the columns stay aligned.
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const LevelRow& row = rows[i];
        const bool timed = row.level.timed;
        std::string stars = "-";
        // Both thresholds are needed; a level with only one shows a dash.
        if (row.level.twoStars && row.level.threeStars)
        {
            stars = std::to_string(*row.level.twoStars) + " / " + std::to_string(*row.level.threeStars);
        }
        std::string paces = "";
        // Set for time challenges only, so the last cell is blank for the other modes.
        if (row.greedyFast && row.greedySlow)
        {
            paces = Rate(*row.greedyFast) + " / " + Rate(*row.greedySlow);
        }
        page << "| " << i + 1 << " | " << ModeName(row.level.mode) << " | " << row.level.target << " | "
             << row.level.features << " | " << stars << " | " << Rate(row.greedy) << " | "
             << Left(row.greedy, timed) << " | " << Rate(row.weak) << " | " << Left(row.weak, timed) << " | "
             << paces << " |\n";
    }
    return page.str();
}

// Takes the first line that begins with the label and returns the rest of it.
std::optional<std::string> LevelsReport::RecordedFingerprint(const std::string& page)
{
    std::istringstream lines(page);
    std::string line;
    const std::string label = kFingerprintLabel;
    while (std::getline(lines, line))
    {
        // Searching backwards from position 0 can match only at the start, so a label quoted in
        // the middle of a line is passed over.
        if (line.rfind(label, 0) == 0)
        {
            std::string value = line.substr(label.size());
            // The page sets the value as inline code; the backticks have to go before it can be
            // compared with a fresh fingerprint.
            value.erase(std::remove(value.begin(), value.end(), '`'), value.end());
            return value;
        }
    }
    return std::nullopt;
}

} // namespace LevelBot
