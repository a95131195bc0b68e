#pragma once
// Language codes as the system gives them ("ru", "pt_BR.UTF-8", "zh-Hans") and the English
// names the game's texts are keyed by ("Russian", "Portuguese", "Chinese").
//
//   std::optional<std::string> name = Engine::LanguageNames::FromCode("de-AT");   // "German"

#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

class LanguageNames
{
public:
    /** the English name of a language code or of an English name itself; nothing when unknown */
    static std::optional<std::string> FromCode(std::string_view code);
};

} // namespace Engine
