/*
 * Tests the program's outer shell, not its gameplay: script input from a file or standard input,
 * the JSON state lines, error messages, screenshots and exit codes. Most tests run the game to its
 * end and then inspect its output; one keeps a session open to see that answers arrive while it
 * runs. Mistakes inside a script are reported by line and leave the exit code at 0, whereas bad
 * command line options give 2.
 */
#include "driver/ScriptDriver.h"
#include "support/GameProcess.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

// The sizes mean something just when `valid` is true; until the header is recognised they stay 0.
struct PngHeader
{
    bool valid = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The signature and the IHDR chunk's size fields of a PNG file.
PngHeader ReadPngHeader(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The 24 bytes are 8 of signature, 4 of chunk length, 4 of chunk type, 4 of width and 4 of
    // height.
    unsigned char bytes[24] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof(bytes));
    PngHeader header;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A missing or short file makes the read fail, so `!in` rejects it before the bytes are
    // compared.
    if (!in || !std::equal(signature, signature + 8, bytes) || std::string(bytes + 12, bytes + 16) != "IHDR")
    {
        return header;
    }
    // PNG stores numbers with the highest byte first: 00 00 04 38 gives 4 * 256 + 56 = 1080. Each
    // byte is widened before the shift, so a high byte cannot run into the sign of an int.
    const auto big = [&](int at)
    {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    header.valid = true;
    header.width = big(16);
    header.height = big(20);
    return header;
}

} // namespace

TEST(Skeleton, HeadlessScriptPrintsOneStateLineWithEveryField)
{
    Support::GameProcess game;
    const Support::GameRun run =
        game.RunScript("# a comment\nframes 3\nwait 0.5\nstate\nquit\n", {"--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u) << run.out;
    const nlohmann::json& state = run.states[0];
    ASSERT_TRUE(state.is_object());
    // The names come from the driver itself, so a field added to its list is checked here without
    // a change to the test.
    for (const std::string& name : Driver::ScriptDriver::StateFieldNames())
    {
        EXPECT_TRUE(state.contains(name)) << name;
    }
    EXPECT_TRUE(state["log"].is_array());
}

TEST(Skeleton, StandardInputScriptAnswersEachState)
{
    Support::GameProcess game;
    const Support::GameRun run = game.Run(
        {"--headless", "--save-dir", game.saveDir().string(), "--script", "-"}, "state\nframes 1\nstate\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.states.size(), 2u) << run.out;
}

TEST(Skeleton, EachStateLineArrivesBeforeTheNextCommandIsSent)
{
    Support::TempFolder save;
    Support::GameSession game({"--headless", "--save-dir", save.path().string(), "--script", "-"});
    for (int i = 0; i < 3; ++i)
    {
        game.Send("frames 1");
        game.Send("state");
        const auto line = game.ReadLine();
        // The next command is not sent until this line has arrived. Output held back in a buffer
        // until the game exits would fail here, though it would pass a test that reads everything
        // at the end.
        ASSERT_TRUE(line.has_value()) << "no answer to state " << i << " while the input stays open";
        // With exceptions turned off, text that is not JSON parses to a discarded value, which is
        // not an object and so fails the check.
        EXPECT_TRUE(nlohmann::json::parse(*line, nullptr, false).is_object()) << *line;
    }
    game.Send("quit");
    EXPECT_EQ(game.Wait(), 0);
}

TEST(Skeleton, BadScriptLinesAreReportedAndTheRunStillSucceeds)
{
    Support::GameProcess game;
    // The script has no `quit`: reaching its end also ends the run, and the state after the two
    // bad lines is still answered.
    const Support::GameRun run = game.RunScript("nonsense\nwait soon\nstate\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.states.size(), 1u);
    EXPECT_NE(run.err.find("linkfall: script line 1: unknown command 'nonsense'"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("linkfall: script line 2: wait: "), std::string::npos) << run.err;
}

TEST(Skeleton, ScreenshotsArePngsOfTheWholeCanvasWithNoDisplay)
{
    Support::GameProcess game;
    // One picture is taken by a script command and the other by the option at exit, so both ways
    // of writing are covered.
    const std::filesystem::path during = game.workDir() / "during.png";
    const std::filesystem::path atExit = game.workDir() / "exit.png";
    const Support::GameRun run = game.RunScript("frames 2\nscreenshot " + during.string() + "\nquit\n",
                                                {"--screenshot", atExit.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const auto& file : {during, atExit})
    {
        SCOPED_TRACE(file.string());
        const PngHeader header = ReadPngHeader(file);
        EXPECT_TRUE(header.valid);
        EXPECT_EQ(header.width, 1080u);
        EXPECT_EQ(header.height, 1920u);
    }
}

TEST(Skeleton, AScreenshotThatCannotBeWrittenIsAnError)
{
    Support::GameProcess game;
    // The parent folder `missing` is not created, so the file cannot be opened for writing.
    const std::filesystem::path nowhere = game.workDir() / "missing" / "shot.png";
    const Support::GameRun scripted = game.RunScript("screenshot " + nowhere.string() + "\n");
    EXPECT_EQ(scripted.exitCode, 0);
    EXPECT_NE(scripted.err.find("linkfall: script line 1: screenshot: "), std::string::npos) << scripted.err;

    const Support::GameRun atExit = game.RunScript("frames 1\n", {"--screenshot", nowhere.string()});
    // A failed `--screenshot` makes the whole run fail with 1, unlike the same failure in a script
    // command above, which is reported and leaves 0.
    EXPECT_EQ(atExit.exitCode, 1);
    EXPECT_NE(atExit.err.find("linkfall: --screenshot: "), std::string::npos) << atExit.err;
}

TEST(Skeleton, CommandLineRulesHold)
{
    Support::GameProcess game;
    // One command line with its expected outcome. The outputs are compared by their beginnings, so
    // the rest of a message may change.
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out; // the start of standard output
        std::string err; // the start of standard error
    };
    const std::vector<Case> cases{
        {{"--help"}, 0, "usage: linkfall", ""},
        {{"--version"}, 0, std::string("linkfall ") + LINKFALL_VERSION + "\n", ""},
        {{"--frobnicate"}, 2, "", "linkfall: unknown option '--frobnicate'"},
        {{"--headless", "--seed", "many"}, 2, "", "linkfall: --seed: 'many'"},
        {{"--headless", "--script", (game.workDir() / "absent.txt").string()}, 2, "", "linkfall: --script: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Support::GameRun run = game.Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.out.starts_with(c.out)) << run.out;
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
        if (c.exitCode == 2)
        {
            // A refused option must be explained in a single line, without the usage text after
            // it.
            EXPECT_EQ(run.errorLines.size(), 1u) << run.err;
        }
    }
}
