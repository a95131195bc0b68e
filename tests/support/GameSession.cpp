/*
 * Joins a child process to the test through two pipes, one for its standard input and one for its
 * standard output, and keeps the parent's ends. Sending writes straight to the first pipe; reading
 * gathers chunks from the second in a buffer until a whole line is there. Waiting closes the input
 * before it waits, so a child that reads its script to the end sees end of file and can finish.
 */
#include "support/GameSession.h"

#include "support/GameLauncher.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace Support
{

GameSession::GameSession(const std::vector<std::string>& arguments)
{
    // Without a binary the members keep their -1 defaults: Send then reports a test failure,
    // ReadLine returns nothing and Wait returns -1.
    if (GameLauncher::BinaryPath().empty())
    {
        return;
    }
    int toGame[2] = {-1, -1};
    int fromGame[2] = {-1, -1};
    if (pipe(toGame) != 0 || pipe(fromGame) != 0)
    {
        ADD_FAILURE() << "no pipes";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, toGame[1]);
    posix_spawn_file_actions_addclose(&actions, fromGame[0]);
    _pid = GameLauncher::Start(arguments, actions);
    posix_spawn_file_actions_destroy(&actions);
    // The child holds its own copies of these two ends. If the parent kept the write end of the
    // output pipe open, read would not see end of file after the child exits.
    close(toGame[0]);
    close(fromGame[1]);
    _input = toGame[1];
    _output = fromGame[0];
}

GameSession::~GameSession()
{
    Wait();
    if (_output >= 0)
    {
        close(_output);
    }
}

void GameSession::Send(const std::string& line)
{
    const std::string text = line + "\n";
    if (_input < 0 || write(_input, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    {
        ADD_FAILURE() << "could not send: " << line;
    }
}

std::optional<std::string> GameSession::ReadLine(int timeoutMilliseconds)
{
    for (;;)
    {
        // The buffer is searched before the pipe, as one read can bring several lines: after
        // "a\nb\n" this call returns "a" and the next returns "b" without polling.
        const std::size_t end = _buffer.find('\n');
        if (end != std::string::npos)
        {
            std::string line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return line;
        }
        pollfd ready{_output, POLLIN, 0};
        if (_output < 0 || poll(&ready, 1, timeoutMilliseconds) <= 0)
        {
            return std::nullopt;
        }
        char chunk[4096];
        const ssize_t count = read(_output, chunk, sizeof(chunk));
        if (count <= 0)
        {
            return std::nullopt;
        }
        _buffer.append(chunk, static_cast<std::size_t>(count));
    }
}

int GameSession::Wait()
{
    if (_input >= 0)
    {
        close(_input);
        _input = -1;
    }
    // The stored code lets a second call, such as the destructor's after a test's own, return the
    // same result without waiting for the process again.
    if (!_exitCode && _pid > 0)
    {
        _exitCode = GameLauncher::Wait(_pid);
    }
    return _exitCode.value_or(-1);
}

} // namespace Support
