/*
 * Turns language codes into English names by a linear search of a fixed table, and checks the
 * shape of codes typed by hand. FromCode is lenient and looks only at the part before the first
 * separator or at a whole name, while IsWellFormed checks every character. NameOf runs the shape
 * check first and the lookup second, which lets it tell a malformed code from a language missing
 * in the table.
 */
#include "engine/system/LanguageNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace Engine
{

namespace
{

// Keys must be lower case, because FromCode lowers its input before comparing. Two codes may share
// a name, as nb and no do.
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
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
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
        // Names are compared with the whole input, not with primary: "Serbo-Croatian" would be cut
        // to "serbo" at its hyphen.
        if (primary == key || lower == Lower(name))
        {
            return std::string(name);
        }
    }
    return std::nullopt;
}

bool LanguageNames::IsWellFormed(std::string_view code)
{
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = 0;
    while (at < code.size() && isLetter(code[at]))
    {
        ++at;
    }
    // Letters alone, more than three of them, can only be a name such as "Russian", so the table
    // decides.
    if (at == code.size() && at > 3)
    {
        return FromCode(code).has_value();
    }
    if (at < 2 || at > 3)
    {
        return false;
    }
    // "zh-Hant-TW" uses up both rounds; a third part would leave at short of the end, and the
    // final comparison fails.
    for (int part = 0; part < 2 && at < code.size(); ++part)
    {
        if (code[at] != '-' && code[at] != '_')
        {
            return false;
        }
        const std::size_t start = ++at;
        while (at < code.size() && (isLetter(code[at]) || isDigit(code[at])))
        {
            ++at;
        }
        // A trailing separator, as in "pt-", gives a part of length 0 and is rejected here.
        if (at - start < 2 || at - start > 8)
        {
            return false;
        }
    }
    return at == code.size();
}

std::optional<std::string> LanguageNames::NameOf(std::string_view code)
{
    if (!IsWellFormed(code))
    {
        return std::nullopt;
    }
    return FromCode(code).value_or(std::string(kUnknown));
}

} // namespace Engine
