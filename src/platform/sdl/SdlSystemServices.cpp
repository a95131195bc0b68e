/*
 * Answers the game's requests to the desktop through SDL: which language to use, where shared text
 * goes and how links open. The language is settled in steps, from the override through SDL's
 * preferred locales and the environment to English.
 */
#include "platform/sdl/SdlSystemServices.h"

#include "engine/core/Log.h"
#include "engine/system/LanguageNames.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace Platform
{

std::string SdlSystemServices::SystemLanguage() const
{
    if (_override)
    {
        return *_override;
    }
    std::optional<std::string> language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales())
    {
        // An unrecognised locale leaves "Unknown" behind but the search goes on, so a later known
        // one still wins. The variables are therefore consulted only when SDL lists no locale at
        // all.
        for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale)
        {
            if (const auto name = Engine::LanguageNames::FromCode(locale->language))
            {
                language = *name;
                break;
            }
            language = std::string(Engine::LanguageNames::kUnknown);
        }
        SDL_free(locales);
    }
    if (!language)
    {
        language = EnvironmentLanguage();
    }
    return language.value_or("English");
}

std::optional<std::string> SdlSystemServices::EnvironmentLanguage()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
        {
            continue;
        }
        const std::string_view locale(value);
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("C@"))
        {
            // The C locale ends the search instead of passing to the next variable: LC_ALL=C with
            // LANG=de_DE.UTF-8 gives no language here, and SystemLanguage then answers "English".
            return std::nullopt;
        }
        return Engine::LanguageNames::FromCode(locale).value_or(std::string(Engine::LanguageNames::kUnknown));
    }
    return std::nullopt;
}

void SdlSystemServices::Share(const std::string& text, const std::string& /*subject*/)
{
    // The subject is dropped, and a failure reaches only the log, as the caller gets no result.
    if (SDL_SetClipboardText(text.c_str()) != 0)
    {
        Engine::Log::Error("Could not put the shared text on the clipboard: {0}", SDL_GetError());
    }
}

bool SdlSystemServices::OpenURL(const std::string& url)
{
    // Links come from data files a player may edit; only web pages are opened, never local files
    // or other handlers.
    if (!url.starts_with("https://") && !url.starts_with("http://"))
    {
        Engine::Log::Error("Not opening \"{0}\": only http and https links are opened", url);
        return false;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace Platform
