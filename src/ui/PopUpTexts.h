#pragma once

#include <string>

namespace UISystem
{

/** The popups' texts, one function each, so a translation can take their place. */
class PopUpTexts
{
public:
    static std::string LevelCompleteTitle();
    static std::string LevelCompleteMessage();
    static std::string LevelLoseTitle();
    static std::string LevelLoseMessage();
    static std::string GameCompleteTitle();
    static std::string GameCompleteMessage();
    static std::string ReplayLabel();
    static std::string RateLabel();
    static std::string ShareLabel();
    static std::string DailyBonusTitle();
    static std::string DailyBonusMessage();
    static std::string LoadingTitle();
};

} // namespace UISystem
