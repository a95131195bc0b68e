/*
 * Checks the script driver itself: how it reads lines, runs frames, reports errors, prints the
 * state and quits. It works on a runtime and a frame loop given to it, so the tests can use a
 * picture writer that just records and a loop that closes like a window. Run takes a whole script
 * and quits the game at its end, while Execute takes a single line; both number lines from 1 in
 * their messages. StateLine hands out the log lines gathered since the previous call, so calling
 * it changes what the next call returns.
 */
#include "driver/ScriptDriver.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "platform/headless/HeadlessLoop.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

// Records the screenshots asked for instead of drawing them.
class RecordingPictures final : public Platform::IPictureWriter
{
public:
    // Notes the request even when it is told to fail, then returns false with an error text, which
    // the driver should pass on.
    bool WritePng(const Engine::DrawList& list, int width, int height, const std::filesystem::path& file,
                  std::string& error) override
    {
        files.push_back(file);
        commands = static_cast<int>(list.commands().size());
        size = {static_cast<float>(width), static_cast<float>(height)};
        if (fail)
        {
            error = "disk full";
        }
        return !fail;
    }

    std::vector<std::filesystem::path> files;
    int commands = 0;
    Engine::Vector2 size;
    bool fail = false;
};

// A window that the user closes after a number of frames.
class ClosingLoop final : public Platform::IFrameLoop
{
public:
    ClosingLoop(Engine::Runtime& runtime, int framesBeforeClose) : _runtime(runtime), _left(framesBeforeClose)
    {
    }
    void RunFrame() override
    {
        // The step is 1/120 of a second, the same rate at which "wait 1" is expected to run 120
        // frames.
        _runtime.Frame(1.0 / 120.0);
        --_left;
    }
    // Reports success without writing a file.
    bool SaveScreenshot(const std::filesystem::path&, std::string&) override { return true; }
    // Stays true if more frames run after the close, because the count then goes below zero.
    bool closed() const override { return _left <= 0; }

private:
    Engine::Runtime& _runtime;
    int _left;
};

// Counts quit notices. A plain flag could not show that the game was told twice.
class QuitListener final : public Engine::Component
{
public:
    using Component::Component;
    void OnApplicationQuit() override { ++quits; }
    int quits = 0;
};

class ScriptDriverTest : public Support::RuntimeFixture
{
protected:
    ScriptDriverTest() : loop(runtime, &pictures), driver(runtime, loop, out, errors) {}

    long long frames() const { return runtime.time().frameCount(); }
    std::vector<std::string> ErrorLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(errors.str());
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }
    // The ordered kind of JSON keeps the fields as printed, where the plain kind sorts them by
    // name. Each call uses up the waiting log lines.
    nlohmann::ordered_json State() { return nlohmann::ordered_json::parse(driver.StateLine()); }

    // The loop takes the address of pictures and the driver takes the loop and both streams, so
    // the driver is declared last.
    RecordingPictures pictures;
    Platform::HeadlessLoop loop;
    std::ostringstream out;
    std::ostringstream errors;
    Driver::ScriptDriver driver;
};

} // namespace

TEST_F(ScriptDriverTest, StatePrintsEveryFieldInOrderWithNullWhereNothingProvidesIt)
{
    std::istringstream script("state\n");
    driver.Run(script);
    ASSERT_EQ(out.str().back(), '\n');
    // Parsing accepts a single JSON value, so it would also fail if the script had printed
    // anything more than the state.
    const auto state = nlohmann::ordered_json::parse(out.str());
    std::vector<std::string> names;
    for (const auto& [name, value] : state.items())
    {
        names.push_back(name);
        // The log is a list even without providers. The other fields are null because this fixture
        // registers none.
        if (name != "log")
        {
            EXPECT_TRUE(value.is_null()) << name;
        }
    }
    EXPECT_EQ(names, Driver::ScriptDriver::StateFieldNames());
    EXPECT_EQ(names.front(), "level");
    EXPECT_EQ(names.back(), "log");
}

TEST_F(ScriptDriverTest, RegisteredFieldsReplaceTheirNullAndNewNamesComeLast)
{
    int bombs = 3;
    driver.RegisterField("bombs", [&] { return nlohmann::json(bombs); });
    driver.RegisterField("extra", [] { return nlohmann::json("x"); });
    // Changed after registering: the state must show 4, since the field calls its function each
    // time and does not keep the first value.
    bombs = 4;
    const auto state = State();
    EXPECT_EQ(state["bombs"], 4);
    EXPECT_EQ(state.items().begin().key(), "level");
    EXPECT_EQ((--state.end()).key(), "extra");
    // "bombs" is one of the standard names and fills its own place, so just "extra" adds to the
    // size.
    EXPECT_EQ(state.size(), Driver::ScriptDriver::StateFieldNames().size() + 1);
}

TEST_F(ScriptDriverTest, RunsFramesOnlyInsideFrameCommands)
{
    struct Case
    {
        std::string script;
        long long frames;
    };
    // Time is turned into frames at 120 per second: "wait 0.5" gives 60, and "wait 0.001" is 0.12
    // of a frame but still runs one. Comments, blank lines and a carriage return at the end of a
    // line do not count as commands.
    const std::vector<Case> cases{
        {"", 0},
        {"state\nstate\n", 0},
        {"frames 7\n", 7},
        {"frames 0\n", 0},
        {"wait 1\n", 120},
        {"wait 0.5\n", 60},
        {"wait 0\n", 0},
        {"wait 0.001\n", 1},
        {"wait 1\nwait 1\nwait 1\n", 360},
        {"# frames 5\n\n   \nframes 2 # and a comment\n", 2},
        {"frames 3\r\n", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        // The cases share one runtime whose frame count keeps growing, so the difference is
        // compared. Each case gets its own driver because Run ends by quitting.
        const long long before = frames();
        Driver::ScriptDriver fresh(runtime, loop, out, errors);
        std::istringstream script(c.script);
        EXPECT_EQ(fresh.Run(script), 0);
        EXPECT_EQ(frames() - before, c.frames);
    }
    EXPECT_EQ(errors.str(), "");
}

TEST_F(ScriptDriverTest, BadLinesPrintOneErrorLineEachAndTheScriptGoesOn)
{
    // Names are case-sensitive, so "Frames 1" is unknown. A day is 86400 seconds or 86400 * 120 =
    // 10368000 frames, so "wait 86400.5" and "frames 10368001" are just over the limit.
    const std::vector<std::string> bad{
        "bogus",
        "wait",
        "wait -1",
        "wait abc",
        "wait nan",
        "wait inf",
        "wait 1 2",
        "frames 1.5",
        "frames -2",
        "frames",
        "state now",
        "quit now",
        "screenshot",
        "Frames 1",
        // More than a day of game time in one command.
        "wait 1e29",
        "wait 86400.5",
        "frames 10368001",
        "frames 99999999999",
    };
    std::string script;
    for (const std::string& line : bad)
    {
        script += line + "\n";
    }
    // The one good line comes last: the single frame counted below shows that the script went on
    // after all the errors.
    script += "frames 1\n";
    std::istringstream in(script);
    EXPECT_EQ(driver.Run(in), 0);
    EXPECT_EQ(frames(), 1);
    const auto lines = ErrorLines();
    // Stops here on a wrong count, because the loop would otherwise read past the end of lines.
    ASSERT_EQ(lines.size(), bad.size());
    for (std::size_t i = 0; i < bad.size(); ++i)
    {
        EXPECT_TRUE(lines[i].starts_with("linkfall: script line " + std::to_string(i + 1) + ": "))
            << lines[i];
    }
    EXPECT_NE(lines[0].find("unknown command 'bogus'"), std::string::npos);
    EXPECT_NE(lines[1].find("wait: "), std::string::npos);
}

TEST_F(ScriptDriverTest, ACommandRunsAtMostADayOfGameTime)
{
    driver.Execute("wait 1e29");
    driver.Execute("frames 10368001");
    // A command over the limit is refused outright and not cut down to a day, so no frame has run.
    EXPECT_EQ(frames(), 0);
    const auto lines = ErrorLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "linkfall: script line 1: wait: waits at most a day of game time (86400 seconds)");
    EXPECT_EQ(lines[1], "linkfall: script line 2: frames: runs at most a day of game time (10368000 frames)");
}

TEST_F(ScriptDriverTest, AnUnknownCommandIsEchoedCutTo200Characters)
{
    struct Case
    {
        std::string word;
        std::string echoed;
    };
    const std::string a200(200, 'a');
    // "é" is two bytes; the cut falls inside the last one and backs off to its start.
    const std::string accents = std::string(199, 'b') + "\xc3\xa9" + "tail";
    // A word of exactly 200 characters is echoed whole; the dots appear from 201 on.
    const std::vector<Case> cases{
        {a200, a200},
        {a200 + "z", a200 + "..."},
        {std::string(100000, 'x'), std::string(200, 'x') + "..."},
        {accents, std::string(199, 'b') + "..."},
    };
    for (const Case& c : cases)
    {
        errors.str("");
        driver.Execute(c.word + " 1 2");
        // Starts comparing at ": unknown", because the line number before it grows with each
        // Execute.
        EXPECT_EQ(errors.str().substr(errors.str().find(": unknown")),
                  ": unknown command '" + c.echoed + "'\n");
    }
}

TEST_F(ScriptDriverTest, TheFirstStateReportsTheLinesWrittenBeforeTheDriverStarted)
{
    const std::vector<Engine::LogLine> earlier{{Engine::LogLevel::Info, "--------->ads start"},
                                               {Engine::LogLevel::Error, "save broken"}};
    // Takes the earlier lines as an argument, since they were written before this driver existed.
    // The first state puts them ahead of "after" and drops their levels; the second finds the list
    // empty.
    Driver::ScriptDriver late(runtime, loop, out, errors, earlier);
    Engine::Log::Info("after");
    const auto first = nlohmann::json::parse(late.StateLine());
    EXPECT_EQ(first["log"], nlohmann::json({"--------->ads start", "save broken", "after"}));
    EXPECT_EQ(nlohmann::json::parse(late.StateLine())["log"], nlohmann::json::array());
}

TEST_F(ScriptDriverTest, AFailingHandlerReportsItsErrorUnderItsName)
{
    std::vector<std::string> seen;
    // The handler supplies just the reason and returns false. The driver adds the line number and
    // the command's name.
    driver.RegisterCommand("boom",
                           [&](const std::vector<std::string>& args, std::string& error)
                           {
                               seen = args;
                               error = "went wrong";
                               return false;
                           });
    // Extra spaces between words and at the end must not turn into empty arguments.
    driver.Execute("boom  1   two ");
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "two"}));
    EXPECT_EQ(errors.str(), "linkfall: script line 1: boom: went wrong\n");
}

TEST_F(ScriptDriverTest, QuitStopsTheScriptAndTellsTheGameOnce)
{
    auto& listener = MakeObject("Listener").AddComponent<QuitListener>();
    // Nothing after quit is read: "frames 5" would raise the count and "bogus" would leave an
    // error.
    std::istringstream script("frames 1\nquit\nframes 5\nbogus\n");
    EXPECT_EQ(driver.Run(script), 0);
    EXPECT_EQ(frames(), 1);
    // Run also quits at the end of a script, so a count of one shows that the notice is not
    // repeated.
    EXPECT_EQ(listener.quits, 1);
    EXPECT_TRUE(driver.quitRequested());
    EXPECT_EQ(errors.str(), "");
}

TEST_F(ScriptDriverTest, TheEndOfTheScriptAlsoQuitsTheGameOnce)
{
    auto& listener = MakeObject("Listener").AddComponent<QuitListener>();
    std::istringstream script("frames 2\n");
    EXPECT_EQ(driver.Run(script), 0);
    EXPECT_EQ(listener.quits, 1);
    EXPECT_TRUE(driver.hasQuit());
}

TEST_F(ScriptDriverTest, LogFieldHoldsTheLinesWrittenSinceThePreviousState)
{
    Engine::Log::Info("first {0}", 1);
    Engine::Log::Error("second");
    EXPECT_EQ(State()["log"], nlohmann::ordered_json({"first 1", "second"}));
    EXPECT_EQ(State()["log"], nlohmann::ordered_json::array());
    Engine::Log::Info("third");
    EXPECT_EQ(State()["log"], nlohmann::ordered_json({"third"}));
}

TEST_F(ScriptDriverTest, BrokenUtf8InALogLineStillGivesAJsonLine)
{
    // The bytes ff and fe never occur in valid UTF-8, and the JSON library by default throws when
    // asked to print such text.
    Engine::Log::Info("bad \xff\xfe text");
    // The last argument turns exceptions off, so a broken line gives a discarded value that the
    // next check can report.
    const auto state = nlohmann::json::parse(driver.StateLine(), nullptr, false);
    ASSERT_FALSE(state.is_discarded());
    ASSERT_EQ(state["log"].size(), 1u);
    EXPECT_TRUE(state["log"][0].get<std::string>().starts_with("bad "));
}

TEST_F(ScriptDriverTest, ScreenshotDrawsTheCurrentSceneThroughTheLoop)
{
    // One image in the scene makes one draw command, the count expected below.
    MakeObject("Panel").AddComponent<Engine::Image>();
    driver.Execute("screenshot shots/one.png");
    ASSERT_EQ(pictures.files.size(), 1u);
    EXPECT_EQ(pictures.files[0], "shots/one.png");
    EXPECT_EQ(pictures.commands, 1);
    EXPECT_EQ(pictures.size, Engine::Vector2(static_cast<float>(runtime.windowWidth()),
                                             static_cast<float>(runtime.windowHeight())));
    // The screenshot shows the scene as it stands and runs no frame of its own.
    EXPECT_EQ(frames(), 0);

    pictures.fail = true;
    driver.Execute("screenshot two.png");
    EXPECT_EQ(errors.str(), "linkfall: script line 2: screenshot: disk full\n");
}

TEST_F(ScriptDriverTest, AClosedWindowEndsFramesAndTheScript)
{
    // "wait 10" asks for 1200 frames, but the loop closes after 3. The wait ends there and the
    // rest of the script is dropped, so "state" prints nothing, and the game is still told to
    // quit.
    ClosingLoop closing(runtime, 3);
    std::ostringstream closingOut;
    Driver::ScriptDriver windowed(runtime, closing, closingOut, errors);
    std::istringstream script("wait 10\nstate\nframes 5\n");
    EXPECT_EQ(windowed.Run(script), 0);
    EXPECT_EQ(frames(), 3);
    EXPECT_EQ(closingOut.str(), "");
    EXPECT_TRUE(windowed.hasQuit());
}
