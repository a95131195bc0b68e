/*
 * Checks which links the system services refuse to open and how they settle on a language name.
 * Refusals are counted through a log capture, and an overridden language is compared with the one
 * reported before it. The locale cases work on the real environment of the process, so that test
 * saves three variables first, changes them for each case and restores them after the last one.
 */
#include "platform/sdl/SdlSystemServices.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

TEST(SdlSystemServices, OpensOnlyWebLinks)
{
    Platform::SdlSystemServices services;
    for (const char* url : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)",
                            "ftp://example.com", "", "HTTPS-ish://x"})
    {
        // A new capture for each link, so the expected single line belongs to this link and not to
        // an earlier one.
        Engine::LogCapture log;
        EXPECT_FALSE(services.OpenURL(url)) << url;
        EXPECT_EQ(log.Lines().size(), 1u) << url;
    }
}

TEST(SdlSystemServices, AnOverriddenLanguageWinsOverTheLocale)
{
    Platform::SdlSystemServices services;
    EXPECT_FALSE(services.SystemLanguage().empty());
    services.OverrideLanguage("Russian");
    EXPECT_EQ(services.SystemLanguage(), "Russian");
}

TEST(SdlSystemServices, TheLocaleVariablesNameTheLanguageInTheCLibrarysOrder)
{
    // Each case sets LC_ALL, LC_MESSAGES and LANG (null unsets one); the variables are put back after.
    struct Case
    {
        const char* all;
        const char* messages;
        const char* lang;
        std::optional<std::string> language;
    };
    // The first variable that is set and not empty decides: with pt_BR, de_DE and ru_RU the answer
    // is Portuguese, while two empty strings fall through to fr_CA. "C" also decides, so it gives
    // no language even with ru_RU behind it. A real locale without a known name gives "Unknown"
    // instead of nothing.
    const std::vector<Case> cases{
        {nullptr, nullptr, "ru_RU.UTF-8", "Russian"},    {nullptr, "de_DE@euro", "ru_RU.UTF-8", "German"},
        {"pt_BR.UTF-8", "de_DE", "ru_RU", "Portuguese"}, {"", "", "fr_CA", "French"},
        {nullptr, nullptr, "sw_KE.UTF-8", "Unknown"},    {nullptr, nullptr, "C.UTF-8", std::nullopt},
        {"C", nullptr, "ru_RU", std::nullopt},           {nullptr, nullptr, nullptr, std::nullopt},
    };
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        // The value is copied into a string because the pointer from getenv may no longer hold
        // once setenv or unsetenv has run.
        saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    const auto put = [](const char* name, const char* value)
    { value != nullptr ? setenv(name, value, 1) : unsetenv(name); };
    for (const Case& c : cases)
    {
        put("LC_ALL", c.all);
        put("LC_MESSAGES", c.messages);
        put("LANG", c.lang);
        EXPECT_EQ(Platform::SdlSystemServices::EnvironmentLanguage(), c.language)
            << (c.lang != nullptr ? c.lang : "(no LANG)");
    }
    for (const auto& [name, value] : saved)
    {
        put(name, value ? value->c_str() : nullptr);
    }
}
