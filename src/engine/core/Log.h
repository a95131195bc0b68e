#pragma once
// The engine log: information and error lines with positional format strings.
//
//   Engine::Log::Info("Your row ({0}) or column ({1}) is out of rang!", row, column);
//   Engine::Log::Error("Config is null!");
//
//   Engine::LogCapture capture;          // a test collects the lines written while it lives
//   ...; EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Config is null!"));

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{

enum class LogLevel
{
    Info,
    Error,
};

struct LogLine
{
    LogLevel level;
    std::string text;
};

/** Receives every line written while it is registered. */
class ILogSink
{
public:
    virtual ~ILogSink() = default;
    /** receives one line, at the moment it is written */
    virtual void Write(const LogLine& line) = 0;
};

class Log
{
public:
    /** replaces {0}, {1}, ... with the arguments; other text is kept as it is */
    template <typename... Args> static std::string Format(std::string_view format, const Args&... args)
    {
        std::vector<std::string> texts;
        texts.reserve(sizeof...(Args));
        (texts.push_back(ToText(args)), ...);
        return Substitute(format, texts);
    }

    template <typename... Args> static void Info(std::string_view format, const Args&... args)
    {
        Write(LogLevel::Info, Format(format, args...));
    }

    template <typename... Args> static void Error(std::string_view format, const Args&... args)
    {
        Write(LogLevel::Error, Format(format, args...));
    }

    /** hands the line to every registered sink, and to standard error while echo is on */
    static void Write(LogLevel level, std::string text);

    /** registers a sink for the lines written from now on; the sink must be removed before it goes */
    static void AddSink(ILogSink& sink);
    /** unregisters a sink; one not registered is ignored */
    static void RemoveSink(ILogSink& sink);
    /** whether lines are also printed to standard error (on by default) */
    static void SetEcho(bool echo);

    /** the text an argument is written as; a bool is "True" or "False" */
    template <typename T> static std::string ToText(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            return value ? "True" : "False";
        }
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        {
            return std::string(std::string_view(value));
        }
        else
        {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

private:
    static std::string Substitute(std::string_view format, const std::vector<std::string>& texts);
};

/** Collects the log lines written while it lives. */
class LogCapture final : public ILogSink
{
public:
    LogCapture() { Log::AddSink(*this); }
    ~LogCapture() override { Log::RemoveSink(*this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /** keeps the line */
    void Write(const LogLine& line) override { _lines.push_back(line); }

    /** the lines kept so far, oldest first */
    const std::vector<LogLine>& Lines() const { return _lines; }
    /** true when a line of that level equals the text */
    bool Contains(LogLevel level, std::string_view text) const;
    /** true when any line equals the text */
    bool Contains(std::string_view text) const;
    /** how many lines equal the text */
    int Count(std::string_view text) const;
    /** forgets the lines kept so far; later lines are still kept */
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
};

} // namespace Engine
