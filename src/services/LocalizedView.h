#pragma once
// A picture for one language, as GetLocalizedSprite chooses among them.

#include <string>

namespace Localization
{

struct LocalizedView
{
    /** the language's English name */
    std::string language;
    /** a sprite name */
    std::string sprite;
};

} // namespace Localization
