#include "support/GameSession.h"

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Support
{

GameSession::GameSession(const std::vector<std::string>& arguments)
{
    const std::filesystem::path binary = GameProcess::BinaryPath();
    if (binary.empty())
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
    std::vector<std::string> words{binary.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, toGame[1]);
    posix_spawn_file_actions_addclose(&actions, fromGame[0]);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    {
        ADD_FAILURE() << "could not start " << binary;
        _pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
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
    if (!_exitCode && _pid > 0)
    {
        int status = 0;
        waitpid(_pid, &status, 0);
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return _exitCode.value_or(-1);
}

} // namespace Support
