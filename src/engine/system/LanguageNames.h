#pragma once
// Language codes as the system gives them ("ru", "pt_BR.UTF-8", "zh-Hans") and the English
// names the game's texts are keyed by ("Russian", "Portuguese", "Chinese").
//
//   std::optional<std::string> name = Engine::LanguageNames::FromCode("de-AT");   // "German"
//   Engine::LanguageNames::NameOf("sw");       // "Unknown": a language without a name here
//   Engine::LanguageNames::NameOf("../en");    // nothing: not a language code

#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

class LanguageNames
{
public:
    /** the name of a language the system names but that has no name here */
    static constexpr std::string_view kUnknown = "Unknown";

    /** the English name of a language code or of an English name itself; nothing when unknown */
    static std::optional<std::string> FromCode(std::string_view code);
    /** whether a code typed by a person is a language code: 2 or 3 letters, then at most two parts of 2 to
     *  8 letters or digits, each after '-' or '_' (pt-BR, zh-Hans, es-419); or a name FromCode knows */
    static bool IsWellFormed(std::string_view code);
    /** the English name of a well-formed code, kUnknown when it names no language known here; nothing for a
     *  malformed code */
    static std::optional<std::string> NameOf(std::string_view code);
};

} // namespace Engine
