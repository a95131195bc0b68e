/*
 * Finds the game binary through the environment, spawns it with the caller's stream actions and
 * turns its end into one number.
 */
#include "support/GameLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/wait.h>

extern char** environ;

namespace Support
{

std::filesystem::path GameLauncher::BinaryPath()
{
    const char* path = std::getenv("LINKFALL_BIN");
    if (path == nullptr || *path == '\0')
    {
        ADD_FAILURE() << "LINKFALL_BIN is not set: run the scenario tests through ctest";
        return {};
    }
    return path;
}

pid_t GameLauncher::Start(const std::vector<std::string>& arguments,
                          const posix_spawn_file_actions_t& actions)
{
    const std::filesystem::path binary = BinaryPath();
    if (binary.empty())
    {
        return -1;
    }
    std::vector<std::string> words{binary.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of words, so words must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    // posix_spawn finds the end of the arguments by this null.
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    {
        ADD_FAILURE() << "could not start " << binary;
        return -1;
    }
    return pid;
}

int GameLauncher::Wait(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal death stays apart from small exit codes: signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace Support
