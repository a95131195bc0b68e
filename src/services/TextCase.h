#pragma once
// Upper case for the game's texts in UTF-8: Latin with its accents, Greek and Cyrillic. Other
// characters, and bytes that are not UTF-8, are kept as they are.
//
//   Localization::TextCase::Upper("ходы");   // "ХОДЫ"

#include <string>
#include <string_view>

namespace Localization
{

class TextCase
{
public:
    /** the text with every lower-case letter of those scripts in upper case; "ß" stays */
    static std::string Upper(std::string_view text);
};

} // namespace Localization
