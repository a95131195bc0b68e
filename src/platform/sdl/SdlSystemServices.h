#pragma once
// The desktop's system services: the preferred locale as the game's language, the clipboard as
// the share sheet and the system's URL opener.
//
// The language is the first preferred locale SDL reports; SDL reports none under C.UTF-8, so the
// locale variables come next, in the order the C library reads them (LC_ALL, LC_MESSAGES, LANG).

#include "engine/system/ISystemServices.h"

#include <optional>
#include <string>

namespace Platform
{

class SdlSystemServices final : public Engine::ISystemServices
{
public:
    /** the first preferred locale that names a known language, else the locale variables' language;
     *  "Unknown" when they name only languages unknown here, "English" when they name none */
    std::string SystemLanguage() const override;
    /** the language of the locale variables as the C library reads them: LC_ALL, then LC_MESSAGES, then
     *  LANG; the first set one that is not the C locale counts, "Unknown" when it names no known language */
    static std::optional<std::string> EnvironmentLanguage();
    /** puts the text on the clipboard (there is no share sheet on a desktop) */
    void Share(const std::string& text, const std::string& subject) override;
    /** opens http and https links only; false for any other link or when the system has no opener */
    bool OpenURL(const std::string& url) override;

    /** from now on the system language is this English name (--lang, the driver's lang) */
    void OverrideLanguage(std::string language) { _override = std::move(language); }

private:
    std::optional<std::string> _override;
};

} // namespace Platform
