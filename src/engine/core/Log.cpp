/*
 * Fills argument texts into format strings and passes each finished line to standard error and to
 * the registered sinks, in the order they were added. The sink list and the echo switch live in
 * one shared LogState. Sinks are held as plain pointers and are not owned. LogCapture's queries
 * compare whole lines, not parts of them.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine
{

namespace
{

struct LogState
{
    std::vector<ILogSink*> sinks;
    bool echo = true;
};

LogState& State()
{
    // Built on the first call, so code that logs or adds a sink during static initialisation finds
    // it ready.
    static LogState state;
    return state;
}

} // namespace

void Log::Write(LogLevel level, std::string text)
{
    LogState& state = State();
    if (state.echo)
    {
        // Printed before the text is moved into the line below.
        std::fprintf(stderr, "%s %s\n", level == LogLevel::Error ? "[error]" : "[info]", text.c_str());
    }
    const LogLine line{level, std::move(text)};
    // A copy: a sink may add or remove sinks while it writes.
    const std::vector<ILogSink*> sinks = state.sinks;
    for (ILogSink* sink : sinks)
    {
        sink->Write(line);
    }
}

void Log::AddSink(ILogSink& sink)
{
    State().sinks.push_back(&sink);
}

void Log::RemoveSink(ILogSink& sink)
{
    // Erases every matching entry, so one call also removes a sink that was added twice.
    std::erase(State().sinks, &sink);
}

void Log::SetEcho(bool echo)
{
    State().echo = echo;
}

std::string Log::Substitute(std::string_view format, const std::vector<std::string>& texts)
{
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] == '{')
        {
            const std::size_t close = format.find('}', i + 1);
            // An unclosed brace or an empty "{}" is kept as plain text.
            if (close != std::string_view::npos && close > i + 1)
            {
                const std::string_view digits = format.substr(i + 1, close - i - 1);
                // Longer runs of digits cannot name an argument (and would overflow the parse).
                if (digits.size() <= 4 &&
                    std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                {
                    const std::size_t index = std::stoul(std::string(digits));
                    // An index without an argument falls through to the plain copy: "{2}" with two
                    // arguments stays "{2}".
                    if (index < texts.size())
                    {
                        out += texts[index];
                        // Jumps to the closing brace, which the loop then steps past. Inserted
                        // text is not scanned again, so braces inside an argument are kept.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::Contains(std::string_view text) const
{
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.text == text; });
}

int LogCapture::Count(std::string_view text) const
{
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

} // namespace Engine
