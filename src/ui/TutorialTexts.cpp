/*
 * Looks up a tutorial text by its key and colour, then by the key alone, and falls back to the key
 * itself.
 */
#include "ui/TutorialTexts.h"

#include "services/LocalizationManager.h"

#include <cctype>

namespace Localization
{

std::string TutorialTexts::Text(std::string_view key, Model::BallType kind)
{
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (manager == nullptr)
    {
        return std::string(key);
    }
    std::string text = manager->GetLocalizationValue(std::string(key) + "_" + ColorName(kind));
    if (text.empty())
    {
        text = manager->GetLocalizationValue(std::string(key));
    }
    return text.empty() ? std::string(key) : text;
}

std::string TutorialTexts::ColorName(Model::BallType kind)
{
    std::string name(Model::BallTypeName(kind));
    for (char& letter : name)
    {
        // tolower is defined only for EOF and the values an unsigned char can hold, so a negative
        // char has to be cast first.
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return name;
}

} // namespace Localization
