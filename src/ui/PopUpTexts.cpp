#include "ui/PopUpTexts.h"

namespace UISystem
{

std::string PopUpTexts::LevelCompleteTitle()
{
    return "Level complete!";
}

std::string PopUpTexts::LevelCompleteMessage()
{
    return "Well done";
}

std::string PopUpTexts::LevelLoseTitle()
{
    return "Level failed";
}

std::string PopUpTexts::LevelLoseMessage()
{
    return "Let's try again";
}

std::string PopUpTexts::GameCompleteTitle()
{
    return "Congratulations!";
}

std::string PopUpTexts::GameCompleteMessage()
{
    return "You finished every level!";
}

std::string PopUpTexts::ReplayLabel()
{
    return "Replay";
}

std::string PopUpTexts::RateLabel()
{
    return "Rate";
}

std::string PopUpTexts::ShareLabel()
{
    return "Share";
}

std::string PopUpTexts::DailyBonusTitle()
{
    return "Daily bonus";
}

std::string PopUpTexts::DailyBonusMessage()
{
    return "A free bomb for today!";
}

std::string PopUpTexts::LoadingTitle()
{
    return "Loading...";
}

} // namespace UISystem
