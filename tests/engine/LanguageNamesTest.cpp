/*
 * Turns language codes into English language names through two functions of different strictness.
 * FromCode ignores case and drops what follows the language in a system locale, such as a region
 * or an encoding. NameOf accepts only a well-formed code or a full name, and tells a malformed
 * code from one it has no name for.
 */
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

TEST(LanguageNames, ACodeTypedByAPersonIsALanguageOnlyWhenItIsLettersAndARegion)
{
    // A well-formed code without a name gives "Unknown", a malformed one gives no value. "ru-B"
    // fails on its one-letter region, and "ru.UTF-8" fails here although FromCode takes such an
    // encoding suffix.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"ru", "Russian"},
        {"pt-BR", "Portuguese"},
        {"zh_Hans_CN", "Chinese"},
        {"es-419", "Spanish"},
        {"fi", "Finnish"},
        {"sw", "Unknown"},
        {"xx", "Unknown"},
        {"Russian", "Russian"},
        {"", std::nullopt},
        {"r", std::nullopt},
        {"russ", std::nullopt},
        {"ru-", std::nullopt},
        {"ru-B", std::nullopt},
        {"../ru", std::nullopt},
        {"ru/..", std::nullopt},
        {"ru.UTF-8", std::nullopt},
        {"ru-RU-x-y", std::nullopt},
        {"ru RU", std::nullopt},
        {"ru-RU-abcdefghi", std::nullopt},
    };
    for (const auto& [code, name] : cases)
    {
        EXPECT_EQ(Engine::LanguageNames::NameOf(code), name) << '"' << code << '"';
    }
}
