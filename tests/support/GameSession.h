#pragma once
// The built game running with its script on standard input, driven one command at a time:
// a test sends a line and reads the answer before it sends the next, as a tool would.
//
//   Support::GameSession game({"--headless", "--save-dir", dir, "--script", "-"});
//   game.Send("state");
//   std::optional<std::string> line = game.ReadLine();   // nothing when no answer came in time
//   game.Send("quit");
//   int code = game.Wait();

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace Support
{

class GameSession
{
public:
    /** starts LINKFALL_BIN with these arguments; its standard error is discarded */
    explicit GameSession(const std::vector<std::string>& arguments);
    /** closes the input and waits for the game to end */
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /** writes one line to the game's standard input */
    void Send(const std::string& line);
    /** the next line of standard output; nothing when none arrives within the time limit */
    std::optional<std::string> ReadLine(int timeoutMilliseconds = 10000);
    /** closes the input and returns the exit code */
    int Wait();
    /** the game's process id (for /proc), -1 when it could not start */
    pid_t pid() const { return _pid; }

private:
    pid_t _pid = -1;
    int _input = -1;
    int _output = -1;
    std::string _buffer;
    std::optional<int> _exitCode;
};

} // namespace Support
