#include "engine/system/LanguageNames.h"

#include <gtest/gtest.h>

TEST(LanguageNames, NamesTheLanguageOfSystemLocaleCodes)
{
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"en", "English"},
        {"ru", "Russian"},
        {"RU", "Russian"},
        {"de-AT", "German"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"zh-Hans", "Chinese"},
        {"sr@latin", "Serbo-Croatian"},
        {"Russian", "Russian"},
        {"english", "English"},
        {"xx", std::nullopt},
        {"", std::nullopt},
        {"C", std::nullopt},
        {"-", std::nullopt},
        {"english-US", std::nullopt},
    };
    for (const auto& [code, name] : cases)
    {
        EXPECT_EQ(Engine::LanguageNames::FromCode(code), name) << '"' << code << '"';
    }
}
