#include "services/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Localization::TextFormat;

TEST(TextFormatTest, PutsEachValueWhereTheTextNamesItAndLeavesOtherBracesAlone)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> values;
        std::string filled;
    };
    const std::vector<Case> cases{
        {"Collect {0} balls in {1} moves", {"85", "20"}, "Collect 85 balls in 20 moves"},
        // A language may name the values in another order, or one twice.
        {"{1} ходов: {0}", {"85", "20"}, "20 ходов: 85"},
        {"{0} and {0}", {"a"}, "a and a"},
        {"no values", {"85"}, "no values"},
        // A value the caller does not give, and braces that name no value, stay as they are.
        {"{0} of {2}", {"4"}, "4 of {2}"},
        {"{} {x} {0", {"4"}, "{} {x} {0"},
        {"{123} {10}", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, "{123} k"},
        {"", {"4"}, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TextFormat::Fill(c.text, c.values), c.filled) << c.text;
    }
}

TEST(TextFormatTest, AValueThatLooksLikeAPlaceIsNotFilledAgain)
{
    EXPECT_EQ(TextFormat::Fill("{0} {1}", {"{1}", "x"}), "{1} x");
}

} // namespace
