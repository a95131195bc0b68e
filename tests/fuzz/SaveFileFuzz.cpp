// save.json as a player's disk may hold it: whatever the bytes, the reader gives a record in range or
// none, and what it gives is written back and read again unchanged, without a problem.

#include "base/DataManager.h"
#include "fuzz/FuzzSupport.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> problems;
    const auto record = Managers::DataManager::Parse(Fuzz::Text(data, size), problems);
    if (!record)
    {
        if (problems.empty())
        {
            Fuzz::Finding("a file that gave no record reported no problem");
        }
        return 0;
    }
    if (record->bombsCount < 0 || record->bombsCount > Model::DataSave::maxBombsCount ||
        record->completedLevelsCount < 0)
    {
        Fuzz::Finding("a count out of range was read");
    }
    std::vector<std::string> again;
    const auto reread = Managers::DataManager::Parse(Managers::DataManager::Serialize(*record), again);
    if (!reread || !(*reread == *record) || !again.empty())
    {
        Fuzz::Finding("a record read from a file does not survive being written and read again");
    }
    return 0;
}
