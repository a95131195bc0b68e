#pragma once

#include "engine/core/Color.h"
#include "ui/LevelCompletePopUpData.h"
#include "ui/TimedPopUp.h"

#include <string>
#include <vector>

namespace Engine
{
class Animator;
class Text;
} // namespace Engine

namespace UISystem
{

/**
 * Celebrates a won level. Its completion clip's length L drives it: at L - m_FadeInEndtime the
 * caller builds the next level under it (onAnimationEnd), at L it closes itself (then onClosed).
 */
class LevelCompletePopUp final : public TimedPopUp
{
public:
    using TimedPopUp::TimedPopUp;

    /** plays the completion clip and the stars */
    Engine::Animator* animator = nullptr;
    /** the completion clip on the animator; only its length is read here */
    std::string m_CompleteLvlAnimationClip = "LevelComplete";
    /** how long before the clip's end onAnimationEnd runs */
    float m_FadeInEndtime = 0.5f;
    /** the stars that pop in one after the other while the clip plays; the first ones earned */
    std::vector<Engine::RectTransform*> stars;
    /** an earned star's tint */
    Engine::Color m_EarnedStarColor = Engine::Color::Rgb(255, 196, 40);
    /** a star the win did not earn: an empty socket of the panel's shade */
    Engine::Color m_EmptyStarColor = Engine::Color::Rgb(70, 64, 120, 150);
    /** shows the target reached, "40/40"; optional */
    Engine::Text* m_ProgressText = nullptr;

    /** takes a LevelCompletePopUpData, opens and starts the completion sequence */
    void Show(const CustomPresenterData* data, std::function<void()> onOpened) override;
    /** slides out; when the caller waits for the close (to open the next popup) the board stays shut off */
    void Close(std::function<void()> onClosed) override;
    /** the clip's length in seconds; 0 without an animator */
    float ClipLength() const;

private:
    Engine::Routine Sequence(float untilCallback, float untilClose, int endSlot, int closedSlot);
    void PopStars(float clipLength);
    /** tints the earned stars and the empty ones */
    void ShowEarnedStars();

    LevelCompletePopUpData _data;
};

} // namespace UISystem
