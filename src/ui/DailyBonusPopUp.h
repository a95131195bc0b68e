#pragma once

#include "ui/DailyBonusPopUpData.h"
#include "ui/TimedPopUp.h"

namespace Engine
{
class Text;
} // namespace Engine

namespace UISystem
{

/**
 * Grants the daily bomb: shows the bomb count, squashes the bomb (0.7 s to 1.3 s), grants the
 * bonus and shows the new count at 1.0 s, and closes itself at 1.5 s.
 */
class DailyBonusPopUp final : public TimedPopUp
{
public:
    using TimedPopUp::TimedPopUp;

    /** the bomb picture */
    Engine::RectTransform* m_BombTransform = nullptr;
    /** the bombs count */
    Engine::Text* m_DailyBonusText = nullptr;

    /** takes a DailyBonusPopUpData, opens and starts the bonus sequence */
    void Show(const CustomPresenterData* data, std::function<void()> onOpened) override;

private:
    Engine::Routine Sequence(int collectSlot);
    void SetCount(int count);
    void SquashBomb();

    DailyBonusPopUpData _data;
};

} // namespace UISystem
