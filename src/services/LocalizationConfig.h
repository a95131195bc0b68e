#pragma once
// The texts of one language, as data/Localization/<language>.json gives them.

#include "services/Localization.h"

#include <string>
#include <vector>

namespace Localization
{

struct LocalizationConfig
{
    /** the language's English name, as the system language is named ("English", "Russian") */
    std::string language;
    /** in file order; the first record with a key wins */
    std::vector<Localization> localizations;
};

} // namespace Localization
