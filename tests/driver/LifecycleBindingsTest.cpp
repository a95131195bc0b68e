/*
 * Checks the script commands that play the part of the system around the game: sending it to the
 * background and back, moving the wall clock and changing the language. Pauses are seen through a
 * listener component, and the language through a callback that stores its name. The clock tests
 * first pin the clock with FixAt, so that ticks can be compared exactly.
 */
#include "driver/LifecycleBindings.h"

#include "driver/ScriptDriver.h"
#include "engine/system/WallClock.h"
#include "platform/headless/HeadlessLoop.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{

// Keeps the pause notices in order, true for background and false for foreground, so a missing or
// doubled one would show.
class PauseListener final : public Engine::Component
{
public:
    using Component::Component;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

class LifecycleBindingsTest : public Support::RuntimeFixture
{
protected:
    LifecycleBindingsTest() : loop(runtime, nullptr), driver(runtime, loop, out, errors)
    {
        // The callback writes to a member declared after driver. That works because all members
        // are built before this constructor body runs.
        Driver::RegisterLifecycleBindings(driver, [this](const std::string& name) { language = name; });
    }

    Platform::HeadlessLoop loop;
    std::ostringstream out;
    std::ostringstream errors;
    Driver::ScriptDriver driver;
    std::string language = "English";
};

} // namespace

TEST_F(LifecycleBindingsTest, BackgroundAndForegroundReachTheComponents)
{
    auto& listener = MakeObject("Listener").AddComponent<PauseListener>();
    driver.Execute("background");
    driver.Execute("foreground");
    EXPECT_EQ(listener.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(runtime.time().frameCount(), 0);
}

TEST_F(LifecycleBindingsTest, ClockMovesTheFixedWallClockForward)
{
    const std::int64_t start = Engine::WallClock::FromCalendar(2024, 5, 1, 11, 0, 0);
    runtime.clock().FixAt(start);
    driver.Execute("clock 3600");
    driver.Execute("clock 0.5");
    // The two moves add up: 3600 seconds and then half a second, which is half of kTicksPerSecond.
    EXPECT_EQ(runtime.clock().NowTicks(),
              start + 3600 * Engine::WallClock::kTicksPerSecond + Engine::WallClock::kTicksPerSecond / 2);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(LifecycleBindingsTest, LangSetsTheSystemLanguageByItsEnglishName)
{
    driver.Execute("lang ru");
    EXPECT_EQ(language, "Russian");
    // The region is ignored, so "de-AT" gives German. A well-formed code such as "sw" gives
    // "Unknown" and is not an error.
    driver.Execute("lang de-AT");
    EXPECT_EQ(language, "German");
    driver.Execute("lang sw");
    EXPECT_EQ(language, "Unknown");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(LifecycleBindingsTest, BadArgumentsAreReportedAndChangeNothing)
{
    const std::int64_t start = Engine::WallClock::FromCalendar(2024, 5, 1, 11, 0, 0);
    runtime.clock().FixAt(start);
    // The limit for one move is 3155760000 seconds, so 3155760001 is too far by a single second.
    // "background now" is here because that command takes no arguments.
    for (const char* line :
         {"clock", "clock -5", "clock soon", "clock 1 2", "clock 9e11", "clock 1e12", "clock 3155760001",
          "lang", "lang x", "lang ../ru", "lang ru/", "lang ru en", "background now"})
    {
        SCOPED_TRACE(line);
        errors.str("");
        driver.Execute(line);
        const std::string text = errors.str();
        EXPECT_TRUE(text.starts_with("linkfall: script line")) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    EXPECT_EQ(runtime.clock().NowTicks(), start);
    EXPECT_EQ(language, "English");
}

TEST_F(LifecycleBindingsTest, TheClockMovesAtMostAHundredYearsAndNeverPastTheYear9999)
{
    const std::int64_t start = Engine::WallClock::FromCalendar(2024, 5, 1, 11, 0, 0);
    runtime.clock().FixAt(start);
    // A hundred years of 365.25 days: 100 * 365.25 * 86400 = 3155760000 seconds, which is the
    // largest move allowed.
    const std::int64_t hundredYears = 3155760000LL * Engine::WallClock::kTicksPerSecond;
    driver.Execute("clock 3155760000");
    EXPECT_EQ(runtime.clock().NowTicks(), start + hundredYears);
    EXPECT_EQ(errors.str(), "");

    // A hundred years on from 9950 would end around 10050. The move is refused whole: the clock
    // stays at its start and does not stop at the end of 9999.
    const std::int64_t lateStart = Engine::WallClock::FromCalendar(9950, 1, 1, 0, 0, 0);
    runtime.clock().FixAt(lateStart);
    driver.Execute("clock 3155760000");
    EXPECT_EQ(runtime.clock().NowTicks(), lateStart);
    EXPECT_NE(errors.str().find("clock: would move the clock past the year 9999"), std::string::npos)
        << errors.str();
}
