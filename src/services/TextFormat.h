#pragma once
// Puts numbers and words into a localized text: "{0}", "{1}", ... stand for the values in order, so each
// language places them where its grammar wants them.
//
//   TextFormat::Fill("Collect {0} balls in {1} moves", {"85", "20"});   // "Collect 85 balls in 20 moves"

#include <string>
#include <string_view>
#include <vector>

namespace Localization
{

class TextFormat
{
public:
    /** every "{i}" with a value i becomes that value; any other brace is kept as it is */
    static std::string Fill(std::string_view text, const std::vector<std::string>& values);
};

} // namespace Localization
