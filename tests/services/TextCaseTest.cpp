/*
 * Runs a table of UTF-8 texts through the upper-casing function.
 */
#include "services/TextCase.h"

#include <gtest/gtest.h>

TEST(TextCase, UpperCasesLatinAccentsGreekAndCyrillicAndKeepsTheRest)
{
    // Bytes that form no character pass through unchanged. The literal is split after \xFF because
    // the escape would otherwise take in the "b".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"moves", "MOVES"},
        {"ходы, ёлка", "ХОДЫ, ЁЛКА"},
        {"züge à l'été ñ ç ÿ", "ZÜGE À L'ÉTÉ Ñ Ç Ÿ"},
        {"nível ação", "NÍVEL AÇÃO"},
        {"straße", "STRAßE"},
        {"œuvre łódź", "ŒUVRE ŁÓDŹ"},
        {"σας", "ΣΑΣ"},
        {"1/2 ×÷ ★", "1/2 ×÷ ★"},
        {"\xC3", "\xC3"},
        {"a\xFF"
         "b",
         "A\xFF"
         "B"},
    };
    for (const auto& [text, upper] : cases)
    {
        EXPECT_EQ(Localization::TextCase::Upper(text), upper) << text;
    }
}
