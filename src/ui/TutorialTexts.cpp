#include "ui/TutorialTexts.h"

#include <cctype>

namespace Localization
{

std::string TutorialTexts::Text(std::string_view key, Model::BallType kind)
{
    if (key == "tutorial_chain")
    {
        return "Connect the " + ColorName(kind) + " balls!";
    }
    if (key == "tutorial_bomb")
    {
        return "Tap the bomb to arm it!";
    }
    if (key == "tutorial_bomb_ball")
    {
        return "Now tap the " + ColorName(kind) + " ball to blast it!";
    }
    return std::string(key);
}

std::string TutorialTexts::ColorName(Model::BallType kind)
{
    std::string name(Model::BallTypeName(kind));
    for (char& letter : name)
    {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return name;
}

} // namespace Localization
