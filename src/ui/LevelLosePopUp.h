#pragma once

#include "engine/ui/Text.h"
#include "ui/LevelLosePopUpData.h"
#include "ui/TimedPopUp.h"

namespace UISystem
{

/**
 * Covers the board after a lost level. Halfway through its duration the caller rebuilds the level
 * under it (onFadeIn); at the end it closes itself and then calls onAnimationEnd.
 */
class LevelLosePopUp final : public TimedPopUp
{
public:
    using TimedPopUp::TimedPopUp;

    /** length of the lose sequence in seconds */
    float duration = 1.7f;
    /** shows how close the player came, "44/115"; may be missing */
    Engine::Text* m_ProgressText = nullptr;

    /** takes a LevelLosePopUpData, opens and starts the lose sequence */
    void Show(const CustomPresenterData* data, std::function<void()> onOpened) override;

private:
    Engine::Routine Sequence(float half, float rest, int fadeInSlot, int endSlot);

    LevelLosePopUpData _data;
};

} // namespace UISystem
