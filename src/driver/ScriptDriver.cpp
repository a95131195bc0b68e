/*
 * Runs a script line by line against the game and prints its state as JSON. Run reads a line,
 * Execute splits it and finds the command's handler by its first word, and the handler advances
 * the frame loop, presses a control or writes a state line. The bindings add their commands,
 * fields and controls before Run is called. A command that fails is reported with its line number
 * and the script goes on; it ends at the input's end, at `quit` or when the loop is closed, and
 * the runtime is then quit once.
 */
#include "driver/ScriptDriver.h"

#include "services/OutsideText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace Driver
{

namespace
{

// Splitting is by white space alone, with no quoting, so one argument cannot hold a space.
std::vector<std::string> Split(const std::string& line)
{
    // Drops a comment: "wait 1 # settle" leaves "wait" and "1". Without a # find gives npos and
    // substr keeps the whole line.
    const std::string code = line.substr(0, line.find('#'));
    std::istringstream in(code);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
    {
        words.push_back(word);
    }
    return words;
}

// Accepts a number only if it fills the whole text: "10x" fails because from_chars stops before
// the end, and "1.5" fails for an int in the same way.
template <typename T> bool ParseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, code] = std::from_chars(text.data(), end, value);
    return code == std::errc{} && ptr == end;
}

// Frame times add up in binary fractions; a hair's difference must not cost an extra frame.
constexpr double kTimeTolerance = 1e-6;

// One command runs at most a day of game time: a script asking for more is wrong, and would not return.
constexpr double kLongestWait = 86400.0;
// 86400 seconds at 120 frames each make 10368000, well inside an int.
constexpr int kMostFrames = 86400 * 120;

} // namespace

std::string ScriptDriver::Echo(const std::string& text)
{
    return Services::OutsideText::Cut(text);
}

// The order here is the order of the fields in the state line, because the constructor reserves a
// place for each name before a provider is registered.
const std::vector<std::string>& ScriptDriver::StateFieldNames()
{
    static const std::vector<std::string> names{
        "level",     "levelsCount",   "mode",         "moves",       "target",
        "collected", "timeLeft",      "colorTargets", "bombs",       "bombArmed",
        "animating", "inLevelEnd",    "board",        "selection",   "views",
        "popups",    "tutorialIndex", "rewardIndex",  "rewardTimer", "music",
        "sounds",    "notifications", "symbols",      "language",    "log",
    };
    return names;
}

// Keeps references to the runtime, the loop and both streams, so they must outlive the driver. The
// log's earlier lines are copied.
ScriptDriver::ScriptDriver(Engine::Runtime& runtime, Platform::IFrameLoop& loop, std::ostream& out,
                           std::ostream& errors, const std::vector<Engine::LogLine>& earlierLog)
    : _runtime(runtime), _loop(loop), _out(out), _errors(errors)
{
    for (const Engine::LogLine& line : earlierLog)
    {
        _log.Write(line);
    }
    for (const std::string& name : StateFieldNames())
    {
        // A null provider holds the place, so a field that no binding fills still appears in each
        // state line, as null.
        _fields.emplace_back(name, nullptr);
    }
    RegisterField("log",
                  [this]
                  {
                      nlohmann::json lines = nlohmann::json::array();
                      for (const Engine::LogLine& line : _log.Lines())
                      {
                          lines.push_back(line.text);
                      }
                      // Reading empties the log, so each state line carries only what was logged
                      // since the one before, and a second `state` straight after shows none of
                      // the same lines.
                      _log.Clear();
                      return lines;
                  });
    RegisterCoreCommands();
}

// A second registration under the same name replaces the first; controls behave the same way.
void ScriptDriver::RegisterCommand(std::string name, CommandHandler handler)
{
    _commands[std::move(name)] = std::move(handler);
}

void ScriptDriver::RegisterField(std::string name, FieldProvider provider)
{
    // A known name gets its provider in place and keeps its position; a new name is added at the
    // end of the state line.
    const auto found =
        std::find_if(_fields.begin(), _fields.end(), [&](const auto& field) { return field.first == name; });
    if (found != _fields.end())
    {
        found->second = std::move(provider);
        return;
    }
    _fields.emplace_back(std::move(name), std::move(provider));
}

void ScriptDriver::RegisterControl(std::string name, ControlHandler handler)
{
    _controls[std::move(name)] = std::move(handler);
}

void ScriptDriver::RegisterArgumentControl(std::string name, ArgumentControlHandler handler)
{
    _argumentControls[std::move(name)] = std::move(handler);
}

// Stops early when the loop is closed, for instance by the window, so fewer than count frames may
// run.
void ScriptDriver::RunFrames(int count)
{
    for (int i = 0; i < count && !_loop.closed(); ++i)
    {
        _loop.RunFrame();
    }
}

void ScriptDriver::RunSeconds(double seconds)
{
    // From time 2.0, `wait 0.5` aims at 2.499999: if rounding leaves the frames' sum at 2.4999998,
    // the wait is over. With `wait 0` the end lies just before the present and no frame runs.
    const double end = _runtime.time().time() + seconds - kTimeTolerance;
    while (_runtime.time().time() < end && !_loop.closed())
    {
        _loop.RunFrame();
    }
}

void ScriptDriver::RegisterCoreCommands()
{
    RegisterCommand("wait",
                    [this](const std::vector<std::string>& args, std::string& error)
                    {
                        double seconds = 0.0;
                        // from_chars also reads "inf" and "nan", so isfinite keeps out waits that
                        // have no end to reach.
                        if (args.size() != 1 || !ParseNumber(args[0], seconds) || !std::isfinite(seconds) ||
                            seconds < 0.0)
                        {
                            error = "needs a number of seconds, e.g. wait 1.5";
                            return false;
                        }
                        if (seconds > kLongestWait)
                        {
                            error = "waits at most a day of game time (86400 seconds)";
                            return false;
                        }
                        RunSeconds(seconds);
                        return true;
                    });
    RegisterCommand("frames",
                    [this](const std::vector<std::string>& args, std::string& error)
                    {
                        int count = 0;
                        if (args.size() != 1 || !ParseNumber(args[0], count) || count < 0)
                        {
                            error = "needs a whole number of frames, e.g. frames 10";
                            return false;
                        }
                        if (count > kMostFrames)
                        {
                            error = "runs at most a day of game time (10368000 frames)";
                            return false;
                        }
                        RunFrames(count);
                        return true;
                    });
    RegisterCommand("state",
                    [this](const std::vector<std::string>& args, std::string& error)
                    {
                        if (!args.empty())
                        {
                            error = "takes no arguments";
                            return false;
                        }
                        // Flushed at once, so a program that reads the output through a pipe gets
                        // the line before the next command runs.
                        _out << StateLine() << '\n' << std::flush;
                        return true;
                    });
    RegisterCommand("screenshot",
                    [this](const std::vector<std::string>& args, std::string& error)
                    {
                        if (args.size() != 1)
                        {
                            error = "needs one file name, e.g. screenshot board.png";
                            return false;
                        }
                        // The loop writes the picture and fills error itself; the driver adds the
                        // command's name and line number.
                        return _loop.SaveScreenshot(args[0], error);
                    });
    RegisterCommand("click",
                    [this](const std::vector<std::string>& args, std::string& error)
                    {
                        if (args.empty())
                        {
                            error = "needs a control name, e.g. click bomb";
                            return false;
                        }
                        // Control names may contain spaces, so all the words are joined again,
                        // with one space between them however many the script had.
                        std::string name = args[0];
                        for (std::size_t i = 1; i < args.size(); ++i)
                        {
                            name += ' ' + args[i];
                        }
                        const auto found = _controls.find(name);
                        // `click qa-play 12` is first looked up whole as "qa-play 12"; only with
                        // exactly two words is the first also tried as a control that takes the
                        // second as its argument.
                        const auto withArgument =
                            args.size() == 2 ? _argumentControls.find(args[0]) : _argumentControls.end();
                        // An entry with an empty handler counts as unknown, since calling it would
                        // throw. A plain control with the full name goes before an argument
                        // control.
                        const bool known = found != _controls.end() && found->second;
                        if (!known && (withArgument == _argumentControls.end() || !withArgument->second))
                        {
                            error = "unknown control " + Echo(name);
                            return false;
                        }
                        // The check above guarantees that one of the two can be called, and
                        // args[1] is reached only through withArgument, which needs two words.
                        if (known ? !found->second() : !withArgument->second(args[1]))
                        {
                            error = "control not shown: " + Echo(name);
                            return false;
                        }
                        // As a tap: the press and release take one frame.
                        RunFrames(1);
                        return true;
                    });
    RegisterCommand("quit",
                    [this](const std::vector<std::string>& args, std::string& error)
                    {
                        if (!args.empty())
                        {
                            error = "takes no arguments";
                            return false;
                        }
                        // _quit stops Run from reading further lines, while QuitOnce ends the game
                        // right away.
                        _quit = true;
                        QuitOnce();
                        return true;
                    });
}

// Both the `quit` command and the end of Run come here, and the flag keeps the runtime from being
// quit a second time. It is set before the call, so a nested call would return at once.
void ScriptDriver::QuitOnce()
{
    if (!_hasQuit)
    {
        _hasQuit = true;
        _runtime.Quit();
    }
}

void ScriptDriver::Fail(const std::string& message)
{
    _errors << "linkfall: script line " << _lineNumber << ": " << message << '\n' << std::flush;
}

void ScriptDriver::Execute(const std::string& line)
{
    // Counted before blank and comment lines are skipped, so the number in a message matches the
    // line in the script.
    ++_lineNumber;
    const std::vector<std::string> words = Split(line);
    if (words.empty())
    {
        return;
    }
    const auto found = _commands.find(words.front());
    if (found == _commands.end())
    {
        Fail("unknown command '" + Echo(words.front()) + "'");
        return;
    }
    const std::vector<std::string> args(words.begin() + 1, words.end());
    std::string error;
    // A handler may return false without giving a reason; the message then says "failed".
    if (!found->second(args, error))
    {
        Fail(words.front() + ": " + (error.empty() ? "failed" : error));
    }
}

// The result does not reflect failed commands, which appear only on the error stream.
int ScriptDriver::Run(std::istream& in)
{
    // The two flags are tested before getline, so after `quit` the driver does not wait for
    // another line from standard input.
    for (std::string line; !_quit && !_loop.closed() && std::getline(in, line);)
    {
        Execute(line);
    }
    QuitOnce();
    return 0;
}

// Put together by hand to keep the fields in their registered order, which a default
// nlohmann::json object would sort by name. The result is one line, such as
// {"level":3,"mode":null}.
std::string ScriptDriver::StateLine()
{
    std::string line = "{";
    for (const auto& [name, provider] : _fields)
    {
        // Longer than the opening brace means that a field has been written, so every field but
        // the first gets a comma before it.
        if (line.size() > 1)
        {
            line += ',';
        }
        line += nlohmann::json(name).dump();
        line += ':';
        const nlohmann::json value = provider ? provider() : nlohmann::json(nullptr);
        // Game texts may hold broken UTF-8 (a bad localization file); the line must still be JSON.
        line += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    line += '}';
    return line;
}

} // namespace Driver
