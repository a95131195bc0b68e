#pragma once
// Plays the game from a script: one command a line, '#' starts a comment. Frames run only
// inside commands (wait, frames, and the pointer commands game bindings add), so a script says
// exactly what happens. Game subsystems add commands and state fields from their own files:
//
//   driver.RegisterCommand("tap", [&](const std::vector<std::string>& args, std::string& error) {
//       if (args.size() != 2) { error = "needs a row and a column"; return false; }
//       ...; driver.RunFrames(1); return true;
//   });
//   driver.RegisterField("bombs", [&] { return nlohmann::json(manager.bombs()); });
//
// `state` prints every known field in a fixed order, null where nothing provides it; a command
// that fails prints one line on the error stream and the script goes on.

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "platform/IFrameLoop.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace Driver
{

class ScriptDriver
{
public:
    using CommandHandler = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
    using FieldProvider = std::function<nlohmann::json()>;
    /** presses a named control; false when it is not shown (or cannot be pressed) right now */
    using ControlHandler = std::function<bool()>;
    /** works a named control with what the script gave after its name; false when it is not shown */
    using ArgumentControlHandler = std::function<bool(const std::string& argument)>;

    /** what a script wrote, as an error line may echo it: at most 200 characters (and "..." when cut), so a
     *  long line cannot flood the error stream */
    static std::string Echo(const std::string& text);

    /** the fields `state` prints, in order; registered names outside it follow at the end */
    static const std::vector<std::string>& StateFieldNames();

    /** earlierLog: lines written before the driver existed (the game's start-up), which the first
     *  `state` reports with the rest */
    ScriptDriver(Engine::Runtime& runtime, Platform::IFrameLoop& loop, std::ostream& out,
                 std::ostream& errors, const std::vector<Engine::LogLine>& earlierLog = {});
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    /** adds a command, or replaces the one of that name; a handler returning false reports its error */
    void RegisterCommand(std::string name, CommandHandler handler);
    /** provides a state field; a name not in the fixed list is printed after them */
    void RegisterField(std::string name, FieldProvider provider);
    /** adds a control for `click NAME`, or replaces the one of that name; a name with an argument is
     *  registered with it, e.g. "collect 1" */
    void RegisterControl(std::string name, ControlHandler handler);
    /** adds a control for `click NAME ARGUMENT`, e.g. "qa-play" for `click qa-play 3`; a control registered
     *  with its whole name comes first */
    void RegisterArgumentControl(std::string name, ArgumentControlHandler handler);

    /** runs frames (and draws them when there is a window); stops early when the window closes */
    void RunFrames(int count);
    /** runs frames until this many seconds of game time have passed */
    void RunSeconds(double seconds);
    /** the runtime the script plays */
    Engine::Runtime& runtime() { return _runtime; }
    /** the back end's frame loop (headless or windowed) */
    Platform::IFrameLoop& loop() { return _loop; }

    /** runs one script line; an unknown command or a failure writes one error line, echoing at most 200
     *  characters of what the script wrote */
    void Execute(const std::string& line);
    /** runs lines until quit, the end of the input or a closed window; calls the runtime's Quit once; returns
     * 0 */
    int Run(std::istream& in);
    /** the state line as `state` prints it, without the line break */
    std::string StateLine();

    /** true once the script said quit */
    bool quitRequested() const { return _quit; }
    /** the runtime's Quit was called (by quit or at the end of Run) */
    bool hasQuit() const { return _hasQuit; }

private:
    void RegisterCoreCommands();
    void Fail(const std::string& message);
    void QuitOnce();

    Engine::Runtime& _runtime;
    Platform::IFrameLoop& _loop;
    std::ostream& _out;
    std::ostream& _errors;
    std::map<std::string, CommandHandler> _commands;
    std::vector<std::pair<std::string, FieldProvider>> _fields;
    std::map<std::string, ControlHandler> _controls;
    std::map<std::string, ArgumentControlHandler> _argumentControls;
    Engine::LogCapture _log; // the lines written since the previous state
    int _lineNumber = 0;
    bool _quit = false;
    bool _hasQuit = false;
};

} // namespace Driver
