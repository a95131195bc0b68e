/*
 * Checks that the key command presses a named key and runs the one frame in which the game sees
 * it. A listener component asks for the watched keys in Update, as game code would, and writes
 * down those that went down. The tests do not step the runtime themselves, so the frame count
 * shows what the command ran.
 */
#include "driver/InputBindings.h"

#include "driver/ScriptDriver.h"
#include "engine/Runtime.h"
#include "platform/headless/HeadlessLoop.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

// The order matters: the first test presses the keys in this order and compares the whole list
// with what the listener saw.
constexpr Engine::Key kWatched[] = {Engine::Key::B,    Engine::Key::M,   Engine::Key::Escape,
                                    Engine::Key::F11,  Engine::Key::F12, Engine::Key::Backspace,
                                    Engine::Key::Enter};

/** writes down the keys the game sees go down, frame by frame */
class KeyListener final : public Engine::Component
{
public:
    using Component::Component;
    void Update() override
    {
        for (Engine::Key key : kWatched)
        {
            if (runtime().input().GetKeyDown(key))
            {
                seen.push_back(key);
            }
        }
    }
    std::vector<Engine::Key> seen;
};

class InputBindingsTest : public Support::RuntimeFixture
{
protected:
    InputBindingsTest() : loop(runtime, nullptr), driver(runtime, loop, out, errors)
    {
        Driver::RegisterInputBindings(driver);
    }

    Platform::HeadlessLoop loop;
    std::ostringstream out;
    std::ostringstream errors;
    Driver::ScriptDriver driver;
};

} // namespace

TEST_F(InputBindingsTest, EachKeyReachesTheGameInTheFrameItRuns)
{
    auto& listener = MakeObject("Listener").AddComponent<KeyListener>();
    // Upper and lower case are equal here: "M" and "F11" are accepted just like "b" and "f12".
    for (const char* name : {"b", "M", "escape", "F11", "f12", "backspace", "enter"})
    {
        driver.Execute(std::string("key ") + name);
    }
    EXPECT_EQ(listener.seen, std::vector<Engine::Key>(std::begin(kWatched), std::end(kWatched)));
    EXPECT_EQ(runtime.time().frameCount(), 7);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(InputBindingsTest, AnUnknownOrMissingKeyIsRefusedWithoutAFrame)
{
    auto& listener = MakeObject("Listener").AddComponent<KeyListener>();
    // An unknown name, no name, and two good names at once are all refused. The stream is not
    // cleared in between, so it ends up with three lines.
    driver.Execute("key q");
    driver.Execute("key");
    driver.Execute("key b m");
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(runtime.time().frameCount(), 0);
    std::istringstream lines(errors.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
    {
        ++count;
        EXPECT_NE(line.find("key: needs one of b, m, escape, f11, f12"), std::string::npos) << line;
    }
    EXPECT_EQ(count, 3);
}
