// Plays every level with two bots and writes docs/levels.md with the difficulty curve and its picture:
//
//   levelbot [--data-dir DIR] [--seeds N] [--pace S] [--jobs N] [--out FILE] [--levels FROM-TO] [--stars]
//   [--games] levelbot --check FILE [--data-dir DIR]     exit 1 when FILE was made from other level data
//
// --levels plays only those level numbers (1-based) and prints their rows instead of writing the page;
// --stars also prints star thresholds drawn from the greedy bot's wins, for the level list; --games prints
// every game as "level bot pace seed won left moves collected".

#include "CurvePlot.h"
#include "LevelCatalog.h"
#include "LevelsReport.h"
#include "Survey.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

using namespace LevelBot;

// These feed both the games and the report's text, so the page names the paces that were really
// played.
constexpr double kFastPace = 1.3;
constexpr double kSlowPace = 2.0;

struct Options
{
    std::filesystem::path data = LINKFALL_DATA_DIR;
    // Derived from the built-in data folder, so --data-dir alone doesn't move the page.
    std::filesystem::path out = std::filesystem::path(LINKFALL_DATA_DIR).parent_path() / "docs" / "levels.md";
    std::optional<std::filesystem::path> check;
    int seeds = 100;
    double pace = 1.5;
    int jobs = 6;
    int from = 1;
    // Read only when --levels is given; otherwise the run goes to the last level.
    int to = 0;
    bool partial = false;
    bool stars = false;
    bool games = false;
};

const char* kUsage = "usage: levelbot [--data-dir DIR] [--seeds N] [--pace S] [--jobs N] [--out FILE] "
                     "[--levels FROM-TO] [--stars] [--games] | --check FILE [--data-dir DIR]\n";

// Fills the options from left to right, so a repeated option keeps its last value. On failure it
// returns false with a message for the user, and main stops.
bool Parse(int argc, char** argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string value = hasValue ? argv[i + 1] : "";
        try
        {
            // The flags without a value are handled first, so one of them may stand last on the
            // command line.
            if (arg == "--stars" || arg == "--games")
            {
                (arg == "--stars" ? options.stars : options.games) = true;
                continue;
            }
            if (!hasValue)
            {
                error = arg + " needs a value";
                return false;
            }
            // Steps over the value, so the next turn doesn't take it for an option.
            ++i;
            if (arg == "--data-dir")
            {
                options.data = value;
            }
            else if (arg == "--out")
            {
                options.out = value;
            }
            else if (arg == "--check")
            {
                options.check = value;
            }
            else if (arg == "--seeds")
            {
                options.seeds = std::stoi(value);
            }
            else if (arg == "--pace")
            {
                options.pace = std::stod(value);
            }
            else if (arg == "--jobs")
            {
                options.jobs = std::stoi(value);
            }
            else if (arg == "--levels")
            {
                // "3-7" gives from 3 and to 7. Without a dash the whole text is one number, so "5"
                // means level 5 alone.
                const auto dash = value.find('-');
                options.from = std::stoi(value.substr(0, dash));
                options.to = dash == std::string::npos ? options.from : std::stoi(value.substr(dash + 1));
                options.partial = true;
            }
            else
            {
                error = "unknown option " + arg;
                return false;
            }
        }
        catch (const std::exception&)
        {
            // std::stoi and std::stod throw for text that doesn't start with a number and for one
            // out of range; both end up here.
            error = arg + ": '";
            error += value + "' is not a number";
            return false;
        }
    }
    // Checked once all options are read, so the defaults pass through the same test.
    if (options.seeds < 1 || options.jobs < 1 || options.pace <= 0.0 || options.from < 1)
    {
        error = "--seeds, --jobs and --pace must be above 0, --levels start at 1";
        return false;
    }
    return true;
}

// The result is the exit code: 0 when the page matches the data, 1 when it doesn't or can't be
// read. Nothing is played or written.
int Check(const Options& options)
{
    std::ifstream in(*options.check);
    if (!in)
    {
        std::cerr << "levelbot: " << options.check->string() << " cannot be read\n";
        return 1;
    }
    std::stringstream page;
    page << in.rdbuf();
    const auto recorded = LevelsReport::RecordedFingerprint(page.str());
    const std::string current = LevelCatalog::Fingerprint(options.data);
    // An empty current fingerprint means a level file couldn't be read. It is tested by itself, so
    // that a page recording an empty value doesn't count as a match.
    if (!recorded || current.empty() || *recorded != current)
    {
        std::cerr << "levelbot: " << options.check->string() << " was made from other level data (it records "
                  << recorded.value_or("no fingerprint") << ", the data in " << options.data.string()
                  << " gives " << (current.empty() ? "none: a level file is missing" : current)
                  << "); make it again with tools/levelbot\n";
        return 1;
    }
    return 0;
}

// Adds up one block of results, from first up to but not including first + count; the caller must
// know that the block belongs to one level, bot and pace. Lost games count in games only, so the
// lefts hold wins alone.
BotTally Tally(const std::vector<GameResult>& results, std::size_t first, int count)
{
    BotTally tally;
    for (std::size_t i = first; i < first + static_cast<std::size_t>(count); ++i)
    {
        ++tally.games;
        if (results[i].won)
        {
            ++tally.wins;
            tally.leftSum += results[i].left;
            tally.lefts.push_back(results[i].left);
        }
    }
    return tally;
}

// Takes the value at the nearest rank, without interpolating. For five values a share of 0.5 gives
// index 2, and 0.8 gives 3.2, rounded to index 3. The list is passed by value because it is sorted
// here, and an empty one gives 0.
double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    return values[std::min(index, values.size() - 1)];
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    // Exit code 2 is for a wrong command line, 1 for a failure later on.
    if (std::string error; !Parse(argc, argv, options, error))
    {
        std::cerr << "levelbot: " << error << '\n' << kUsage;
        return 2;
    }
    // Comes before the catalog is loaded, since the check needs only the page and the bytes of the
    // level files.
    if (options.check)
    {
        return Check(options);
    }
    const LevelCatalog catalog = LevelCatalog::Load(options.data);
    const int levelCount = static_cast<int>(catalog.Levels().size());
    if (levelCount == 0)
    {
        std::cerr << "levelbot: " << options.data.string() << " holds no levels\n";
        return 1;
    }
    // Turns the 1-based range into a zero-based one with an open end: "3-7" gives first 2 and last
    // 7, so indices 2 to 6 are played. Both ends are held to the number of levels.
    const int first = std::min(options.from, levelCount) - 1;
    const int last = options.partial ? std::min(options.to, levelCount) : levelCount;

    // Per level: the greedy and the weak bot at the pace, then the greedy bot at the fast and the slow
    // pace for a time challenge.
    std::vector<GameRequest> requests;
    for (int level = first; level < last; ++level)
    {
        const bool timed = catalog.Levels()[static_cast<std::size_t>(level)].timed;
        // The order here is a contract with the tally loop below, which finds each block of
        // results by position alone: greedy, weak, then fast and slow.
        const std::vector<std::pair<BotKind, double>> runs =
            timed ? std::vector<std::pair<BotKind, double>>{{BotKind::Greedy, options.pace},
                                                            {BotKind::Weak, options.pace},
                                                            {BotKind::Greedy, kFastPace},
                                                            {BotKind::Greedy, kSlowPace}}
                  : std::vector<std::pair<BotKind, double>>{{BotKind::Greedy, options.pace},
                                                            {BotKind::Weak, options.pace}};
        for (const auto& [bot, pace] : runs)
        {
            for (int seed = 1; seed <= options.seeds; ++seed)
            {
                // The seed depends on the level and the seed number but not on the bot or pace, so
                // all runs of a level meet the same seeds. Index 11 with seed 7 gives 11007; up to
                // 1000 seeds, no two levels share one.
                requests.push_back(
                    {level, static_cast<std::uint64_t>(level) * 1000u + static_cast<std::uint64_t>(seed), bot,
                     pace});
            }
        }
    }
    // The process id keeps two runs at the same time out of each other's folder, which the survey
    // deletes when it ends.
    const BotFolders folders{options.data, LINKFALL_ASSET_DIR,
                             std::filesystem::temp_directory_path() /
                                 ("linkfall-levelbot-" + std::to_string(getpid()))};
    std::vector<GameResult> results;
    // A single failed worker or missing game stops everything here, so no page is made from
    // incomplete results.
    if (std::string problem; !Survey(folders, options.jobs).Run(requests, results, problem))
    {
        std::cerr << "levelbot: " << problem << '\n';
        return 1;
    }

    if (options.games)
    {
        // Results stand at the index of their request, so one index reads both. Levels are printed
        // 1-based.
        for (std::size_t i = 0; i < requests.size(); ++i)
        {
            std::cout << requests[i].level + 1 << ' '
                      << (requests[i].bot == BotKind::Greedy ? "greedy" : "weak") << ' ' << requests[i].pace
                      << ' ' << requests[i].seed << ' ' << results[i].won << ' ' << results[i].left << ' '
                      << results[i].moves << ' ' << results[i].collected << '\n';
        }
    }
    std::vector<LevelRow> rows;
    // Start of the next unread block of results. With 100 seeds, a level moves it on by 200, or by
    // 400 for a time challenge.
    std::size_t next = 0;
    for (int level = first; level < last; ++level)
    {
        LevelRow row;
        row.level = catalog.Levels()[static_cast<std::size_t>(level)];
        row.greedy = Tally(results, next, options.seeds);
        next += static_cast<std::size_t>(options.seeds);
        row.weak = Tally(results, next, options.seeds);
        next += static_cast<std::size_t>(options.seeds);
        // Must be the same test that chose the runs above; if the two disagreed, every later level
        // would be tallied from the wrong block.
        if (row.level.timed)
        {
            row.greedyFast = Tally(results, next, options.seeds);
            next += static_cast<std::size_t>(options.seeds);
            row.greedySlow = Tally(results, next, options.seeds);
            next += static_cast<std::size_t>(options.seeds);
        }
        double collected = 0.0;
        double moves = 0.0;
        // Goes back to the level's first block, the greedy bot at the normal pace, since next
        // already stands past all of them. For a time challenge with 100 seeds and next at 400,
        // that is results 0 to 99; for another mode with next at 200, it is 0 to 99 as well.
        for (std::size_t i = next - static_cast<std::size_t>(options.seeds) * (row.level.timed ? 4u : 2u);
             i < next - static_cast<std::size_t>(options.seeds) * (row.level.timed ? 3u : 1u); ++i)
        {
            collected += results[i].collected;
            moves += results[i].moves;
        }
        if (options.partial || options.stars)
        {
            // The average over the greedy games is weighted by moves, as both sums are taken
            // before dividing; it is 0 when no chain was made.
            std::cout << level + 1 << " " << row.level.mode << " " << row.level.target << " | greedy "
                      << row.greedy.WinRate() << "% left " << row.greedy.MeanLeft().value_or(0.0)
                      << " | weak " << row.weak.WinRate() << "% | balls/move "
                      << (moves > 0 ? collected / moves : 0.0);
            if (row.greedyFast)
            {
                std::cout << " | fast " << row.greedyFast->WinRate() << "% slow " << row.greedySlow->WinRate()
                          << "%";
            }
            if (options.stars)
            {
                // Two stars for a win that leaves what the greedy bot's median win leaves, three for its best
                // fifth; at least one apart, two from 1 left.
                const long two = std::max(1L, std::lround(Percentile(row.greedy.lefts, 0.5)));
                const long three = std::max(two + 1, std::lround(Percentile(row.greedy.lefts, 0.8)));
                std::cout << " | stars " << two << " " << three;
            }
            std::cout << '\n';
        }
        // The row is moved from here, so nothing may read it after this line.
        rows.push_back(std::move(row));
    }
    // Stops before anything is written: the page numbers its levels by row, so a part of the list
    // would be numbered wrongly and would replace the full page.
    if (options.partial)
    {
        return 0;
    }

    ReportSettings settings;
    settings.seeds = options.seeds;
    settings.pace = options.pace;
    settings.fastPace = kFastPace;
    settings.slowPace = kSlowPace;
    // Hashed from the same folder the levels were loaded from, so that a later --check against
    // that folder can match.
    settings.fingerprint = LevelCatalog::Fingerprint(options.data);
    settings.command = "cmake --build build/release --target levelbot && ./build/release/tools/levelbot";
    // The picture goes beside the page under the same name: levels.md gets levels.png. The page
    // links it by file name alone, so the two must be moved together.
    const std::filesystem::path plot = std::filesystem::path(options.out).replace_extension(".png");
    settings.plotName = plot.filename().string();
    CurvePlot curve;
    for (const LevelRow& row : rows)
    {
        // Points are added in level order, as the plot is given no level number with them.
        curve.Add({row.greedy.WinRate(), row.weak.WinRate(), row.level.mode});
    }
    // The picture is saved first, so if that fails the page on disk is left as it was.
    if (std::string error; !curve.Save(plot, error))
    {
        std::cerr << "levelbot: " << plot.string() << ": " << error << '\n';
        return 1;
    }
    std::ofstream out(options.out);
    out << LevelsReport::Markdown(rows, settings);
    // Tested after the write, so one test covers both a file that didn't open and a failed output.
    if (!out)
    {
        std::cerr << "levelbot: " << options.out.string() << " cannot be written\n";
        return 1;
    }
    // Worked out again from the same rows, so the console figures agree with the page, though here
    // they are printed unrounded.
    const CurveSummary summary = CurveSummary::Of(rows);
    std::cout << "wrote " << options.out.string() << " and " << plot.string() << ": lowest greedy win rate "
              << summary.lowest << "% (level " << summary.lowestLevel << "), first ten at least "
              << summary.lowestOfFirstTen << "%, largest drop " << summary.largestDrop
              << " points (into level " << summary.largestDropLevel << ")\n";
    return 0;
}
