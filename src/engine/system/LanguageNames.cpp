#include "engine/system/LanguageNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace Engine
{

namespace
{

constexpr std::array<std::pair<std::string_view, std::string_view>, 40> kLanguages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},         {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},          {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},        {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},        {"fr", "French"},     {"he", "Hebrew"},
    {"hu", "Hungarian"},  {"id", "Indonesian"},     {"is", "Icelandic"},  {"it", "Italian"},
    {"ja", "Japanese"},   {"ko", "Korean"},         {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},          {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},       {"ru", "Russian"},    {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sr", "Serbo-Croatian"}, {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},      {"vi", "Vietnamese"}, {"zh", "Chinese"},
}};

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

std::optional<std::string> LanguageNames::FromCode(std::string_view code)
{
    const std::string lower = Lower(code);
    // "pt_BR.UTF-8", "zh-Hans" and "de-AT" all name their language by the part before the region.
    const std::string primary = lower.substr(0, lower.find_first_of("-_.@"));
    for (const auto& [key, name] : kLanguages)
    {
        if (primary == key || lower == Lower(name))
        {
            return std::string(name);
        }
    }
    return std::nullopt;
}

} // namespace Engine
