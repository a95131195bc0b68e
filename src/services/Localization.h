#pragma once
// One text of one language: what a text widget shows for a key and how it is set.
//
//   Localization::Localization title{.key = "level_complete_title", .value = "Level complete!"};

#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace Localization
{

struct Localization
{
    /** compared exactly, case and every character */
    std::string key{};
    /** empty means missing: the widget keeps its text */
    std::string value{};
    /** a font of data/fonts without extension; empty keeps the widget's */
    std::string font{};
    /** 0 keeps the widget's size */
    int fontSize = 0;
    /** applied only when greater than 0 */
    float lineSpacing = 0.0f;
    /** the value is upper-cased when it is set, after lookup */
    bool isUpper = false;
    /** the text's anchor; a record without one keeps the widget's own */
    std::optional<Engine::TextAlignment> TextAlignment{};
};

} // namespace Localization
