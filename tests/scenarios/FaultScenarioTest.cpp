// The player's folder and the shipped data going wrong under the game: a save folder that cannot be
// written, that is full or that disappears, a game killed while it writes, and each data file broken in
// turn. Each time the game says what is wrong, plays on, and the save on disk is the old one or a whole
// new one, never a torn one.

#include "base/DataManager.h"
#include "base/DataSave.h"
#include "support/GameLauncher.h"
#include "support/GameProcess.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{

namespace fs = std::filesystem;

constexpr const char* kOldSave =
    R"({"completedLevelsCount":2,"bombsCount":7,"isMusicOn":true,"isSoundsOn":true,)"
    R"("isNotificationsOn":true,"nextDailyBonusTicks":0,"completedTutorials":[0]})"
    "\n";

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& a, const std::string& b)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line)
                       { return line.find(a) != std::string::npos && line.find(b) != std::string::npos; });
}

bool HasSanitizerReport(const std::string& err)
{
    return err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

/** Runs programs in a mount namespace of their own (unshare -rm), where a test may mount a read-only
 *  view or a tiny tmpfs over the save folder without being root. */
class Namespace
{
public:
    /** whether the machine lets this user make one */
    static bool Available()
    {
        static const bool available = Run({"unshare", "-rm", "true"}, "/dev/null", "/dev/null") == 0;
        return available;
    }

    /** runs the words with standard output and error to the files; the exit code, or 128 + the signal */
    static int Run(std::vector<std::string> words, const fs::path& out, const fs::path& err)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words)
        {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        pid_t pid = -1;
        const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0)
        {
            return -1;
        }
        return Support::GameLauncher::Wait(pid);
    }
};

/** One game over a save folder that a shell snippet changes first, inside its own mount namespace. The
 *  snippet sees the save folder as $SAVE and a folder outside as $KEEP; after the game, the save folder's
 *  save.json is copied to $KEEP/after.json, since a tmpfs ends with the namespace. */
class FaultyFolderGame
{
public:
    FaultyFolderGame()
    {
        std::ofstream(saveDir() / "save.json") << kOldSave;
        fs::create_directories(keepDir());
    }

    Support::GameRun Play(const std::string& setUp, const std::string& script)
    {
        const fs::path scriptFile = _game.workDir() / "script.txt";
        std::ofstream(scriptFile) << script;
        const std::string shell =
            "SAVE=\"$1\"; KEEP=\"$2\"; shift 2; " + setUp +
            " || exit 90; \"$@\"; code=$?; cp \"$SAVE/save.json\" \"$KEEP/after.json\"; "
            "exit $code";
        const fs::path out = _game.workDir() / "out.txt";
        const fs::path err = _game.workDir() / "err.txt";
        Support::GameRun run;
        run.exitCode =
            Namespace::Run({"unshare", "-rm", "sh", "-c", shell, "sh", saveDir().string(), keepDir().string(),
                            Support::GameLauncher::BinaryPath().string(), "--headless", "--seed", "3",
                            "--save-dir", saveDir().string(), "--script", scriptFile.string()},
                           out, err);
        run.out = ReadAll(out);
        run.err = ReadAll(err);
        run.errorLines = Lines(run.err);
        for (const std::string& line : Lines(run.out))
        {
            if (line.starts_with("{"))
            {
                run.states.push_back(nlohmann::json::parse(line, nullptr, false));
            }
        }
        return run;
    }

    const fs::path& saveDir() const { return _game.saveDir(); }
    fs::path keepDir() const { return _game.workDir() / "keep"; }

private:
    Support::GameProcess _game;
};

// A bomb spent (a change to save), then a background (a write) and a quit (another).
constexpr const char* kSpendABombAndSave = "wait 0.2\nclick bomb\ntap 3 3\nwait 1\nstate\n"
                                           "background\nforeground\nwait 0.2\nstate\nquit\n";

TEST(FaultScenario, ASaveFolderThatCannotBeWrittenOrIsFullCostsNothing)
{
    if (!Namespace::Available())
    {
        GTEST_SKIP() << "this machine gives no mount namespace to a user (unshare -rm)";
    }
    struct Case
    {
        const char* name;
        const char* setUp;
    };
    const Case cases[] = {
        {"read-only", "mount --bind \"$SAVE\" \"$SAVE\" && mount -o remount,ro,bind \"$SAVE\" \"$SAVE\""},
        // The old save and preferences first, then a filler that takes every block left.
        {"full",
         "cp \"$SAVE/save.json\" \"$KEEP/before.json\" && cp \"$SAVE/prefs.json\" \"$KEEP/prefs.json\" && "
         "mount -t tmpfs -o size=64k tmpfs \"$SAVE\" && "
         "cp \"$KEEP/before.json\" \"$SAVE/save.json\" && cp \"$KEEP/prefs.json\" \"$SAVE/prefs.json\" && "
         "{ head -c 1048576 /dev/zero > \"$SAVE/filler\" 2>/dev/null; true; }"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FaultyFolderGame game;

        const Support::GameRun run = game.Play(c.setUp, kSpendABombAndSave);

        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.states.size(), 2u) << run.out << run.err;
        EXPECT_EQ(run.states[0]["level"], 2) << "the old save was read";
        EXPECT_EQ(run.states[0]["bombs"], 6) << "the game plays on";
        EXPECT_EQ(run.states[1]["bombs"], 6);
        EXPECT_TRUE(AnyLineHas(run.errorLines, "[error]", "Cannot write save file")) << run.err;
        EXPECT_FALSE(HasSanitizerReport(run.err)) << run.err;
        EXPECT_EQ(ReadAll(game.keepDir() / "after.json"), kOldSave) << "the previous save is intact";
    }
}

TEST(FaultScenario, ASaveFolderRemovedDuringPlayIsMadeAgainAtTheNextSave)
{
    Support::GameProcess folders;
    std::ofstream(folders.saveDir() / "save.json") << kOldSave;
    Support::GameSession game(
        {"--headless", "--seed", "3", "--save-dir", folders.saveDir().string(), "--script", "-"});
    game.Send("wait 0.2");
    game.Send("state");
    ASSERT_TRUE(game.ReadLine().has_value());

    fs::remove_all(folders.saveDir());
    game.Send("click bomb");
    game.Send("tap 3 3");
    game.Send("wait 1");
    game.Send("background");
    game.Send("state");
    const auto line = game.ReadLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(nlohmann::json::parse(*line)["bombs"], 6);

    std::vector<std::string> problems;
    const auto saved = Managers::DataManager::Parse(ReadAll(folders.saveDir() / "save.json"), problems);
    ASSERT_TRUE(saved.has_value()) << "the folder and the save are written again";
    EXPECT_EQ(saved->completedLevelsCount, 2);
    EXPECT_EQ(saved->bombsCount, 6);
    game.Send("quit");
    EXPECT_EQ(game.Wait(), 0);
}

TEST(FaultScenario, AGameKilledWhileItWritesLeavesTheOldOrTheNewRecord)
{
    // Each run spends bombs and writes after each one, and is killed at a random moment: the save must
    // then read without a problem, at the same level, with the bombs of some whole write of that run.
    Support::GameProcess game;
    constexpr int kBombs = Model::DataSave::maxBombsCount;
    std::ofstream(game.saveDir() / "save.json")
        << R"({"completedLevelsCount":2,"bombsCount":)" << kBombs
        << R"(,"isMusicOn":true,"isSoundsOn":true,"isNotificationsOn":true,"nextDailyBonusTicks":0,)"
        << R"("completedTutorials":[0]})" << '\n';
    std::ostringstream script;
    script << "wait 0.1\n";
    // Long enough that even a fast build is still writing when the kill comes.
    constexpr int kSteps = 4000;
    for (int i = 0; i < kSteps; ++i)
    {
        script << "click bomb\ntap " << (i % 7) << ' ' << (i / 7 % 6)
               << "\nwait 0.02\nbackground\nforeground\n";
    }
    const fs::path scriptFile = game.workDir() / "writes.txt";
    std::ofstream(scriptFile) << script.str();

    std::mt19937 random(12);
    std::uniform_int_distribution<int> delayMs(150, 600);
    int bombs = kBombs;
    int killedWhilePlaying = 0;
    for (int kill = 0; kill < 100; ++kill)
    {
        const int delay = delayMs(random);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(delay) + " ms");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const pid_t pid = Support::GameLauncher::Start(
            {"--headless", "--seed", std::to_string(kill), "--save-dir", game.saveDir().string(), "--now",
             "2026-06-01T08:00:00", "--script", scriptFile.string()},
            actions);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ::kill(pid, SIGKILL);
        killedWhilePlaying += Support::GameLauncher::Wait(pid) == 128 + SIGKILL ? 1 : 0;

        std::vector<std::string> problems;
        const auto saved = Managers::DataManager::Parse(ReadAll(game.saveDir() / "save.json"), problems);
        ASSERT_TRUE(saved.has_value()) << ReadAll(game.saveDir() / "save.json");
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(saved->completedLevelsCount, 2);
        EXPECT_LE(saved->bombsCount, bombs) << "bombs never come back";
        EXPECT_GE(saved->bombsCount, bombs - kSteps);
        bombs = saved->bombsCount;
        const std::string prefs = ReadAll(game.saveDir() / "prefs.json");
        EXPECT_TRUE(prefs.empty() || nlohmann::json::accept(prefs)) << prefs;
    }
    EXPECT_GT(killedWhilePlaying, 90) << "most kills came while the game ran";
    EXPECT_LT(bombs, kBombs) << "the runs wrote new records";
}

/** every value of a JSON document of another kind: numbers become texts, texts numbers, lists objects */
nlohmann::json Retyped(const nlohmann::json& value)
{
    if (value.is_boolean())
    {
        return "yes";
    }
    if (value.is_number())
    {
        return value.dump();
    }
    if (value.is_string())
    {
        return 12;
    }
    nlohmann::json changed = value.is_array() ? nlohmann::json::object() : nlohmann::json::array();
    int index = 0;
    for (const auto& item : value)
    {
        if (value.is_array())
        {
            changed[std::to_string(index++)] = Retyped(item);
        }
        else
        {
            changed.push_back(Retyped(item));
        }
    }
    return changed;
}

TEST(FaultScenario, EachShippedDataFileBrokenInTurnIsNamedAndNeverCrashesTheGame)
{
    Support::GameProcess shipped;
    const fs::path original = Support::CopyShippedData(shipped.workDir());
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(original))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
        {
            files.push_back(fs::relative(entry.path(), original));
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 5u) << "the level list, the special levels, balls, sounds and game settings";

    struct Breakage
    {
        const char* name;
        std::string (*make)(const std::string& text);
    };
    const Breakage breakages[] = {
        {"truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
        {"wrong types", [](const std::string& text) { return Retyped(nlohmann::json::parse(text)).dump(1); }},
        {"not JSON", [](const std::string&) { return std::string("<data>this is not JSON</data>"); }},
        {"empty", [](const std::string&) { return std::string(); }},
    };
    for (const fs::path& file : files)
    {
        for (const Breakage& breakage : breakages)
        {
            SCOPED_TRACE(file.string() + ", " + breakage.name);
            Support::GameProcess game;
            const fs::path data = Support::CopyShippedData(game.workDir());
            std::ofstream(data / file, std::ios::trunc) << breakage.make(ReadAll(original / file));

            const Support::GameRun run =
                game.RunScript("wait 0.3\nchain 0 0 0 1\ntap 2 2\nwait 1\nstate\nquit\n",
                               {"--seed", "3", "--data-dir", data.string()});

            EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << run.err;
            EXPECT_TRUE(AnyLineHas(run.errorLines, "error", file.filename().stem().string())) << run.err;
            EXPECT_FALSE(HasSanitizerReport(run.err)) << run.err;
            if (run.exitCode == 0)
            {
                EXPECT_EQ(run.states.size(), 1u) << "the game played on";
            }
        }
    }
}

} // namespace
