#pragma once
// Reads a JSON number as a fixed-size integer without wrapping. The JSON library keeps large
// positive numbers unsigned and compares them with signed ones after a cast, so a plain range
// check lets the largest ones through as small negative numbers.
//
//   if (const auto moves = Engine::JsonInteger::As<std::int32_t>(value)) { ... }     // 20 only
//   if (const auto bombs = Engine::JsonInteger::AsWhole<std::int32_t>(value)) { ... } // 20, 20.0, 2e1
//   const auto count = Engine::JsonInteger::Clamped<std::int32_t>(value, 0, 9999);   // -5 gives 0

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace Engine
{

class JsonInteger
{
public:
    /** A whole number brought into a range, and whether it had to be moved. */
    template <typename Int> struct Bounded
    {
        Int value;
        bool clamped;
    };

    /** the value as Int; nothing for a fraction, another type or a number out of Int's range */
    template <typename Int> static std::optional<Int> As(const nlohmann::json& value)
    {
        CheckType<Int>();
        if (!value.is_number_integer())
        {
            return std::nullopt;
        }
        const Bounded<Int> bounded =
            Clamp<Int>(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max());
        if (bounded.clamped)
        {
            return std::nullopt;
        }
        return bounded.value;
    }

    /** as As, and a number written with a point or an exponent counts when its value is whole (4.0, 1e1):
     *  other writers of the same JSON do not always keep integers apart from doubles */
    template <typename Int> static std::optional<Int> AsWhole(const nlohmann::json& value)
    {
        CheckType<Int>();
        const std::optional<Bounded<Int>> bounded =
            Clamped<Int>(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max());
        if (!bounded || bounded->clamped)
        {
            return std::nullopt;
        }
        return bounded->value;
    }

    /** any whole number (as AsWhole, of any size) brought into [low, high], telling whether it was moved;
     *  nothing for a fraction, an infinity or another type */
    template <typename Int>
    static std::optional<Bounded<Int>> Clamped(const nlohmann::json& value, Int low, Int high)
    {
        CheckType<Int>();
        if (value.is_number_integer())
        {
            return Clamp<Int>(value, low, high);
        }
        if (!value.is_number_float())
        {
            return std::nullopt;
        }
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::trunc(number) != number)
        {
            return std::nullopt;
        }
        // Compared as doubles first: a cast of a double beyond the target's range is undefined. high + 1
        // rounds to 2^63 for 64 bits, which is exactly the first double out of range.
        if (number < static_cast<double>(low))
        {
            return Bounded<Int>{low, true};
        }
        if (number >= static_cast<double>(high) + 1.0)
        {
            return Bounded<Int>{high, true};
        }
        const auto whole = static_cast<std::int64_t>(number);
        if (whole < static_cast<std::int64_t>(low))
        {
            return Bounded<Int>{low, true};
        }
        if (whole > static_cast<std::int64_t>(high))
        {
            return Bounded<Int>{high, true};
        }
        return Bounded<Int>{static_cast<Int>(whole), false};
    }

    /** whether the value is a whole number of any size (as AsWhole reads them) */
    static bool IsWhole(const nlohmann::json& value)
    {
        return Clamped<std::int64_t>(value, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max())
            .has_value();
    }

private:
    template <typename Int> static constexpr void CheckType()
    {
        static_assert(std::numeric_limits<Int>::is_integer && std::numeric_limits<Int>::is_signed &&
                          sizeof(Int) <= sizeof(std::int64_t),
                      "JsonInteger reads signed integers of at most 64 bits");
    }

    // An integer value of the JSON library (signed or unsigned) into [low, high].
    template <typename Int> static Bounded<Int> Clamp(const nlohmann::json& value, Int low, Int high)
    {
        if (value.is_number_unsigned())
        {
            const auto number = value.get<std::uint64_t>();
            if (high < 0 || number > static_cast<std::uint64_t>(high))
            {
                return {high, true};
            }
            if (low > 0 && number < static_cast<std::uint64_t>(low))
            {
                return {low, true};
            }
            return {static_cast<Int>(number), false};
        }
        const auto number = value.get<std::int64_t>();
        if (number < static_cast<std::int64_t>(low))
        {
            return {low, true};
        }
        if (number > static_cast<std::int64_t>(high))
        {
            return {high, true};
        }
        return {static_cast<Int>(number), false};
    }
};

} // namespace Engine
