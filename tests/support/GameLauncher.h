#pragma once
// Starts the built game (its path in the environment variable LINKFALL_BIN) as a child process,
// with no shell in between, and waits for it; GameProcess and GameSession wire its standard
// streams their own way through the file actions.

#include <spawn.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Support
{

class GameLauncher
{
public:
    /** the game binary; fails the current test and gives an empty path when LINKFALL_BIN is not set */
    static std::filesystem::path BinaryPath();
    /** starts the game with these arguments and stream actions; -1 (and a test failure) when it cannot */
    static pid_t Start(const std::vector<std::string>& arguments, const posix_spawn_file_actions_t& actions);
    /** waits for the game to end; its exit code, or 128 + the signal that killed it */
    static int Wait(pid_t pid);
};

} // namespace Support
