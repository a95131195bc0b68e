/*
 * Checks that a save folder has one holder at a time and that the lock goes away with its holder,
 * whether that ends normally or is killed. Refusals come back as an empty optional with the reason
 * in the string passed in.
 */
#include "engine/storage/FolderLock.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using Engine::FolderLock;
using Support::TempFolder;

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    TempFolder folder;
    std::string problem;
    std::optional<FolderLock> first = FolderLock::Acquire(folder.path(), problem);
    ASSERT_TRUE(first.has_value()) << problem;

    // Refused even within one process, so the lock guards against a second holder and not just a
    // second program.
    EXPECT_FALSE(FolderLock::Acquire(folder.path(), problem).has_value());
    EXPECT_EQ(problem, "another copy of the game is using the save folder '" + folder.path().string() + "'");

    // A moved lock is still held; only its end gives the folder up.
    std::optional<FolderLock> moved = std::move(first);
    // NOLINTNEXTLINE(bugprone-use-after-move): ending the moved-from lock must not give the folder up
    first.reset();
    EXPECT_FALSE(FolderLock::Acquire(folder.path(), problem).has_value());
    moved.reset();
    EXPECT_TRUE(FolderLock::Acquire(folder.path(), problem).has_value()) << problem;
}

TEST(FolderLock, AHolderThatWasKilledDoesNotBlock)
{
    TempFolder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::string problem;
        // The signal tells the parent how this went: SIGKILL if the lock was taken, SIGTERM if
        // not. Being killed also means the lock's destructor does not run.
        auto lock = FolderLock::Acquire(folder.path(), problem);
        ::raise(lock ? SIGKILL : SIGTERM);
        ::_exit(1);
    }
    int status = 0;
    // Waits until the child is gone, so the attempt below cannot meet a holder that is still
    // alive.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child took the lock before it was killed";

    std::string problem;
    EXPECT_TRUE(FolderLock::Acquire(folder.path(), problem).has_value()) << problem;
}

TEST(FolderLock, AFolderThatCannotHoldTheLockFileIsAProblem)
{
    TempFolder folder;
    std::string problem;
    EXPECT_FALSE(FolderLock::Acquire(folder.path() / "missing", problem).has_value());
    // The message must name the lock file, so that a user can see what could not be created.
    EXPECT_NE(problem.find("linkfall.lock"), std::string::npos) << problem;
}
