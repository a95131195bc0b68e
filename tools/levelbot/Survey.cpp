/*
 * Spreads a list of games over forked processes and gathers the outcomes through text files in the
 * scratch folder. Run forks the workers, waits for each of them, reads their files back by request
 * index and then checks that every request has an answer. The parent and its workers share no
 * memory after the fork, so the files and the exit status are all that comes back. The scratch
 * folder is deleted at the end, after success and failure alike.
 */
#include "Survey.h"

#include "engine/core/Log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace LevelBot
{

namespace
{

// Takes every request whose index leaves this worker's number when divided by the worker count:
// worker 1 of 3 plays 1, 4, 7 and so on. A worker beyond the last request writes an empty file.
void PlayShare(const BotFolders& folders, const std::vector<GameRequest>& requests, int worker, int workers,
               const std::filesystem::path& output)
{
    Engine::Log::SetEcho(false);
    BotFolders own = folders;
    // Each game wipes its save folder, so workers sharing one would delete each other's saves.
    own.save = folders.save / ("worker" + std::to_string(worker));
    const LevelGame game(own);
    std::ofstream out(output);
    for (std::size_t i = static_cast<std::size_t>(worker); i < requests.size();
         i += static_cast<std::size_t>(workers))
    {
        const GameResult result = game.Play(requests[i]);
        // The index leads the line, so the parent can put the result in its place whichever worker
        // played it.
        out << i << ' ' << (result.won ? 1 : 0) << ' ' << result.left << ' ' << result.moves << ' '
            << result.collected << '\n';
    }
    out.flush();
}

} // namespace

bool Survey::Run(const std::vector<GameRequest>& requests, std::vector<GameResult>& results,
                 std::string& problem) const
{
    // Sized up front, as results arrive by index and not in order.
    results.assign(requests.size(), GameResult{});
    std::filesystem::create_directories(_folders.save);
    std::vector<pid_t> children;
    for (int worker = 0; worker < _workers; ++worker)
    {
        const pid_t pid = fork();
        if (pid < 0)
        {
            // Workers already started are still waited for below, so none is left running when the
            // folder is removed.
            problem = "cannot start a worker process";
            break;
        }
        if (pid == 0)
        {
            PlayShare(_folders, requests, worker, _workers,
                      _folders.save / ("results" + std::to_string(worker)));
            // Ends the child without running exit handlers or flushing stdio buffers copied from
            // the parent, and keeps it from going on into the parent's code.
            _exit(0);
        }
        children.push_back(pid);
    }
    bool ok = problem.empty();
    for (const pid_t pid : children)
    {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            problem = "a worker process failed";
            ok = false;
        }
    }
    std::vector<bool> seen(requests.size(), false);
    for (int worker = 0; worker < static_cast<int>(children.size()); ++worker)
    {
        std::ifstream in(_folders.save / ("results" + std::to_string(worker)));
        std::size_t index = 0;
        int won = 0;
        GameResult result;
        while (in >> index >> won >> result.left >> result.moves >> result.collected)
        {
            if (index < results.size())
            {
                result.won = won != 0;
                results[index] = result;
                seen[index] = true;
            }
        }
    }
    // Runs only while no other problem is known, so an earlier message is kept.
    for (std::size_t i = 0; i < seen.size() && ok; ++i)
    {
        if (!seen[i])
        {
            problem = "game " + std::to_string(i) + " gave no result";
            ok = false;
        }
    }
    std::filesystem::remove_all(_folders.save);
    return ok;
}

} // namespace LevelBot
