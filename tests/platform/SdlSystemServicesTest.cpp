#include "platform/sdl/SdlSystemServices.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(SdlSystemServices, OpensOnlyWebLinks)
{
    Platform::SdlSystemServices services;
    for (const char* url : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)",
                            "ftp://example.com", "", "HTTPS-ish://x"})
    {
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
