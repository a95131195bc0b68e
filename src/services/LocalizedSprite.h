#pragma once
// A picture for one language, as an ImageLocalizer holds them.

#include <string>

namespace Localization
{

struct LocalizedSprite
{
    /** the language's English name */
    std::string language;
    /** a sprite name */
    std::string sprite;
};

} // namespace Localization
