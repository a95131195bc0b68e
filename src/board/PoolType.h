#pragma once
// The kinds of ball pool, apart from the pool itself, so the board's settings need not know it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Managers
{

enum class PoolType : std::int32_t
{
    Object = 0,
    List = 1,
    LinkedList = 2,
};

/** the kind's name as the settings write it; "Unknown" for a value outside the list */
std::string_view PoolTypeName(PoolType type);
/** the kind of that name; none for any other text, case included */
std::optional<PoolType> ParsePoolType(std::string_view name);

} // namespace Managers
