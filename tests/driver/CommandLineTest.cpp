/*
 * Checks how CommandLine::Parse turns program arguments into an action, together with filled
 * options or an error text. The main tests are tables: a good row carries a function that inspects
 * the parsed options, a bad row a piece of the message it must cause. Folder values are checked
 * against the disk while parsing, so those rows use a temporary folder that exists during the
 * call.
 */
#include "driver/CommandLine.h"

#include "engine/system/WallClock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

using Driver::CommandLine;
using Driver::LaunchOptions;

namespace
{

// One accepted command line. The expectation is a function because the rows look at options of
// different types.
struct GoodCase
{
    std::vector<std::string> arguments;
    std::function<void(const LaunchOptions&)> check;
};

// One refused command line. The problem text may stand anywhere in the message, so a row can give
// just the option's name and leave the wording open.
struct BadCase
{
    std::vector<std::string> arguments;
    std::string problem; // a part of the error text
};

} // namespace

TEST(CommandLine, NoArgumentsOpensTheWindowWithDefaults)
{
    const auto result = CommandLine::Parse({});
    ASSERT_EQ(result.action, CommandLine::Action::Run);
    EXPECT_FALSE(result.options.headless);
    EXPECT_FALSE(result.options.script);
    // An option that was not given stays empty, which is not the same as zero: "--seed 0" in the
    // next test has to give a seed of 0.
    EXPECT_FALSE(result.options.seed);
    EXPECT_FALSE(result.options.language);
    EXPECT_FALSE(result.options.testing);
}

TEST(CommandLine, TakesEveryOptionWithItsValue)
{
    // Two of the checks below hold a reference to this folder, so it has to outlive the loop that
    // calls them.
    Support::TempFolder data;
    // The rows also fix some edges: 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit
    // seed, a lone "-" is a value for --script, the region in "pt-BR" does not change the
    // language, and the last of two --seed options wins. A save folder may be missing, as "new" is
    // here, while a missing data folder is refused in the next test.
    const std::vector<GoodCase> cases{
        {{"--headless"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.headless); }},
        {{"--script", "play.txt"}, [](const LaunchOptions& o) { EXPECT_EQ(o.script, "play.txt"); }},
        {{"--script", "-"}, [](const LaunchOptions& o) { EXPECT_EQ(o.script, "-"); }},
        {{"--seed", "0"}, [](const LaunchOptions& o) { EXPECT_EQ(o.seed, 0u); }},
        {{"--seed", "18446744073709551615"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.seed, 18446744073709551615u); }},
        {{"--data-dir", data.path().string()},
         [&](const LaunchOptions& o) { EXPECT_EQ(o.dataDir, data.path()); }},
        {{"--save-dir", (data.path() / "new").string()},
         [&](const LaunchOptions& o) { EXPECT_EQ(o.saveDir, data.path() / "new"); }},
        {{"--lang", "ru"}, [](const LaunchOptions& o) { EXPECT_EQ(o.language, "Russian"); }},
        {{"--lang", "pt-BR"}, [](const LaunchOptions& o) { EXPECT_EQ(o.language, "Portuguese"); }},
        // Languages without texts are languages all the same: the game shows its default texts.
        {{"--lang", "fi"}, [](const LaunchOptions& o) { EXPECT_EQ(o.language, "Finnish"); }},
        {{"--lang", "sw"}, [](const LaunchOptions& o) { EXPECT_EQ(o.language, "Unknown"); }},
        {{"--now", "2024-05-01T12:30:00"},
         [](const LaunchOptions& o)
         { EXPECT_EQ(o.now, Engine::WallClock::FromCalendar(2024, 5, 1, 12, 30, 0)); }},
        {{"--testing"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.testing); }},
        {{"--screenshot", "out.png"}, [](const LaunchOptions& o) { EXPECT_EQ(o.screenshot, "out.png"); }},
        {{"--seed", "1", "--seed", "2"}, [](const LaunchOptions& o) { EXPECT_EQ(o.seed, 2u); }},
        {{"--headless", "--script", "-", "--seed", "5", "--testing"},
         [](const LaunchOptions& o)
         {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.script, "-");
             EXPECT_EQ(o.seed, 5u);
             EXPECT_TRUE(o.testing);
         }},
    };
    for (const GoodCase& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const auto result = CommandLine::Parse(c.arguments);
        // Stops the test at a refused row, because its options would not be worth checking.
        ASSERT_EQ(result.action, CommandLine::Action::Run) << result.error;
        c.check(result.options);
    }
}

TEST(CommandLine, RejectsUnknownOptionsAndBadValuesWithOneLine)
{
    Support::TempFolder folder;
    // A plain file where a folder is expected shows that it is not enough for the path to exist.
    const std::filesystem::path file = folder.Write("plain.txt", "x");
    // A following option is not swallowed as a value: "--seed --headless" reports a missing value,
    // while "--seed -1" gets as far as the number check and fails there. 18446744073709551616 is
    // one more than the largest seed. In the last row the unknown option comes before --help, so
    // the error wins.
    const std::vector<BadCase> cases{
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unknown option '-h'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "--headless"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed: '-1'"},
        {{"--seed", "12abc"}, "--seed: '12abc'"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", ""}, "--seed needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--script", folder.path().string()}, "--script: '" + folder.path().string() + "' is a folder"},
        {{"--data-dir", (folder.path() / "missing").string()}, "--data-dir"},
        {{"--data-dir", file.string()}, "--data-dir"},
        {{"--save-dir", file.string()}, "--save-dir"},
        {{"--lang", "../en"}, "--lang: '../en' is not a language code (letters, e.g. ru or pt-BR)"},
        {{"--lang", "pt_BR.UTF-8"}, "--lang: 'pt_BR.UTF-8' is not a language code"},
        {{"--lang", "en/../../etc"}, "--lang: 'en/../../etc' is not a language code"},
        {{"--lang", ""}, "--lang"},
        {{"--now", "2024-05-01"}, "--now: '2024-05-01'"},
        {{"--now", "2024-13-01T00:00:00"}, "--now"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--headless", "--bogus", "--help"}, "unknown option '--bogus'"},
    };
    for (const BadCase& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const auto result = CommandLine::Parse(c.arguments);
        EXPECT_EQ(result.action, CommandLine::Action::Fail);
        EXPECT_NE(result.error.find(c.problem), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line only: " << result.error;
    }
}

// Arguments are read from left to right and --help or --version ends the reading. So "--headless
// --help --bogus" is still Help, and "--version --seed" does not complain about the missing seed
// value.
TEST(CommandLine, HelpAndVersionWinOverWhatFollows)
{
    EXPECT_EQ(CommandLine::Parse({"--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(CommandLine::Parse({"--headless", "--help", "--bogus"}).action, CommandLine::Action::Help);
    EXPECT_EQ(CommandLine::Parse({"--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(CommandLine::Parse({"--version", "--seed"}).action, CommandLine::Action::Version);
    EXPECT_EQ(CommandLine::VersionText(), std::string("linkfall ") + LINKFALL_VERSION);
}

TEST(CommandLine, UsageNamesEveryOption)
{
    const std::string usage = CommandLine::Usage();
    // This list is kept by hand: a new option is covered only once its name is added here.
    for (const char* option : {"--headless", "--script", "--seed", "--data-dir", "--save-dir", "--lang",
                               "--now", "--testing", "--screenshot", "--version", "--help"})
    {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}
