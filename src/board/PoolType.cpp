/*
 * Converts pool kinds to names and back through one table, where a name's place is its enum value:
 * LinkedList is 2 and stands third.
 */
#include "board/PoolType.h"

#include <array>
#include <cstddef>

namespace Managers
{
namespace
{
constexpr std::array<std::string_view, 3> kPoolTypeNames{"Object", "List", "LinkedList"};
}

std::string_view PoolTypeName(PoolType type)
{
    // A negative value turns into a huge index here and so comes out as Unknown.
    const auto index = static_cast<std::size_t>(type);
    return index < kPoolTypeNames.size() ? kPoolTypeNames[index] : std::string_view("Unknown");
}

std::optional<PoolType> ParsePoolType(std::string_view name)
{
    for (std::size_t i = 0; i < kPoolTypeNames.size(); ++i)
    {
        if (kPoolTypeNames[i] == name)
        {
            return static_cast<PoolType>(i);
        }
    }
    return std::nullopt;
}

} // namespace Managers
