#pragma once
// The English instruction of each tutorial step, until the texts come from the localization tables:
//
//   text.SetText(Localization::TutorialTexts::Text("tutorial_chain", Model::BallType::Red));
//   // "Connect the red balls!"

#include "board/BallType.h"

#include <string>
#include <string_view>

namespace Localization
{

class TutorialTexts
{
public:
    /** the instruction for a step's key, naming the step's colour where it helps; an unknown key is
     *  shown as it is, so a missing text is seen rather than hidden */
    static std::string Text(std::string_view key, Model::BallType kind);
    /** the colour's name in lower case, e.g. "red"; the special ball is "special" */
    static std::string ColorName(Model::BallType kind);
};

} // namespace Localization
