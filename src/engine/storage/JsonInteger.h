#pragma once
// Reads a JSON number as a fixed-size integer without wrapping. The JSON library keeps large
// positive numbers unsigned and compares them with signed ones after a cast, so a plain range
// check lets the largest ones through as small negative numbers.
//
//   if (const auto moves = Engine::JsonInteger::As<std::int32_t>(value)) { ... }

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

namespace Engine
{

class JsonInteger
{
public:
    /** the value as Int; nothing for a fraction, another type or a number out of Int's range */
    template <typename Int> static std::optional<Int> As(const nlohmann::json& value)
    {
        static_assert(std::numeric_limits<Int>::is_integer && std::numeric_limits<Int>::is_signed &&
                          sizeof(Int) <= sizeof(std::int64_t),
                      "JsonInteger::As reads signed integers of at most 64 bits");
        if (value.is_number_unsigned())
        {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            {
                return std::nullopt;
            }
            return static_cast<Int>(number);
        }
        if (!value.is_number_integer())
        {
            return std::nullopt;
        }
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max())
        {
            return std::nullopt;
        }
        return static_cast<Int>(number);
    }
};

} // namespace Engine
