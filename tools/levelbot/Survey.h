#pragma once
// Plays many games at once: the requests are dealt out to worker processes (the game's log and random
// generator are one per process), each plays its share in order and writes its results to a file the
// survey reads back. The same requests give the same results whatever the number of workers.
//
//   Survey survey(folders, 6);
//   std::vector<GameResult> results = survey.Run(requests);   // in the order of the requests

#include "LevelGame.h"

#include <string>
#include <vector>

namespace LevelBot
{

class Survey
{
public:
    /** each worker gets its own save folder below folders.save */
    Survey(BotFolders folders, int workers)
        : _folders(std::move(folders)), _workers(workers < 1 ? 1 : workers)
    {
    }

    /** the result of every request, in order; false with the problem when a worker failed */
    bool Run(const std::vector<GameRequest>& requests, std::vector<GameResult>& results,
             std::string& problem) const;

private:
    BotFolders _folders;
    int _workers;
};

} // namespace LevelBot
