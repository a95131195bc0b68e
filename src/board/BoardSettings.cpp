#include "board/BoardSettings.h"

#include "base/SettingsFile.h"
#include "engine/core/Log.h"

#include <optional>

namespace Model
{

BoardSettings BoardSettings::Read(const SettingsFile& file)
{
    BoardSettings settings;
    file.Int("rowCount", settings.rowCount, kMinBoardSize, kMaxBoardSize);
    file.Int("columnCount", settings.columnCount, kMinBoardSize, kMaxBoardSize);

    if (const SettingsFile::Json* pool = file.Find("poolType"))
    {
        const auto type =
            pool->is_string() ? Managers::ParsePoolType(pool->get<std::string>()) : std::nullopt;
        if (!type)
        {
            file.Bad("poolType", "\"List\" or \"LinkedList\"");
        }
        else if (*type == Managers::PoolType::Object)
        {
            // Its slots rotate whether or not their balls are still on the board, so it would hand out a
            // ball that is in play.
            Engine::Log::Error("{0}: \"poolType\" \"Object\" can hand out a ball that is still on the board; "
                               "using \"LinkedList\"",
                               file.fileName());
        }
        else
        {
            settings.poolType = *type;
        }
    }
    file.Int("capacity", settings.capacity, 1, 10000);
    file.Bool("expandable", settings.expandable);
    const std::int32_t cells = settings.rowCount * settings.columnCount;
    if (settings.poolType == Managers::PoolType::List && !settings.expandable && settings.capacity < cells)
    {
        // A full list that may not grow gives no ball, and the board needs one for every cell.
        Engine::Log::Error(
            "{0}: a \"List\" pool of {1} balls that is not \"expandable\" cannot fill {2} cells; "
            "making it expandable",
            file.fileName(), settings.capacity, cells);
        settings.expandable = true;
    }

    file.Seconds("firstChainAnimationTime", settings.firstChainAnimationTime);
    file.Seconds("secondChainAnimationTime", settings.secondChainAnimationTime);
    return settings;
}

} // namespace Model
