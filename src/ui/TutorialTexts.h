#pragma once
// The instruction of a tutorial step in the current language. A step's key may have one text per
// colour ("tutorial_chain_red"), so each language can name the colour in its own grammar; the key's
// own text serves every other colour.
//
//   text.SetText(Localization::TutorialTexts::Text("tutorial_chain", Model::BallType::Red));
//   // "Connect the red balls!", or "Соедини красные шарики!" in Russian

#include "board/BallType.h"

#include <string>
#include <string_view>

namespace Localization
{

class TutorialTexts
{
public:
    /** the text of "<key>_<colour>", else of the key; the key as it is when neither has a text (or no
     *  languages are loaded), so a missing text is seen rather than hidden */
    static std::string Text(std::string_view key, Model::BallType kind);
    /** the colour's name in lower case, e.g. "red"; the special ball is "special" */
    static std::string ColorName(Model::BallType kind);
};

} // namespace Localization
