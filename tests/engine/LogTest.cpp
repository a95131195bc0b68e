/*
 * Checks how log lines are formatted and how they reach the sinks that listen. Format fills
 * numbered placeholders, and a LogCapture records the lines written between its construction and
 * its destruction.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Engine::Log;
using Engine::LogCapture;
using Engine::LogLevel;

struct FormatCase
{
    const char* format;
    const char* expected;
};

TEST(Log, FormatReplacesPositionalArgumentsAndKeepsOtherBraces)
{
    // Every row is formatted with the arguments 3 and true, so index 2 is already out of range and
    // its placeholder stays as written.
    const FormatCase cases[] = {
        {"row ({0}) or column ({1})", "row (3) or column (True)"},
        {"{1}{0}{1}", "True3True"},
        {"missing {2}", "missing {2}"},
        {"not an index {x} {} {", "not an index {x} {} {"},
        {"huge {99999999999999999999999}", "huge {99999999999999999999999}"},
    };
    for (const FormatCase& c : cases)
    {
        EXPECT_EQ(Log::Format(c.format, 3, true), c.expected) << c.format;
    }
}

TEST(Log, CaptureSeesTheLinesWrittenWhileItLives)
{
    Log::Error("before");
    LogCapture capture;
    Log::Info("Level {0} loaded", 4);
    Log::Error("Config is null!");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Level 4 loaded"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Config is null!"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Config is null!"));
    EXPECT_FALSE(capture.Contains("before"));
}

// Stops listening from inside its own Write, as a capture that ends on a given line would.
class OneShotSink final : public Engine::ILogSink
{
public:
    OneShotSink() { Log::AddSink(*this); }
    ~OneShotSink() override { Log::RemoveSink(*this); }
    void Write(const Engine::LogLine& line) override
    {
        lines += line.text;
        // Changes the set of sinks while a line is being handed out. The destructor later removes
        // the same sink again, so removing one that is no longer registered has to be harmless.
        Log::RemoveSink(*this);
    }
    std::string lines;
};

TEST(Log, ASinkCanRemoveItselfWhileWriting)
{
    // One capture is registered before the one-shot sink and one after it, so a neighbour skipped
    // by the removal would miss a line.
    LogCapture before;
    OneShotSink once;
    LogCapture after;
    Log::Info("first");
    Log::Info("second");
    EXPECT_EQ(once.lines, "first");
    EXPECT_EQ(before.Count("second"), 1);
    EXPECT_EQ(after.Count("second"), 1);
    EXPECT_EQ(after.Count("first"), 1);
}

} // namespace
