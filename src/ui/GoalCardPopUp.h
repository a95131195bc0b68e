#pragma once
// The card that tells a level's goal in words the first time a level of its mode starts. It covers the
// board, so no move is made and a time challenge's clock waits while it shows; it closes by itself after
// a moment, or at a tap anywhere.
//
//   auto data = std::make_shared<UISystem::GoalCardPopUpData>();
//   data->gameData = mode.SharedGameData();
//   popUps.Show<UISystem::GoalCardPopUp>(data);

#include "engine/routines/Routine.h"
#include "ui/BasePresenter.h"
#include "ui/GoalCardPopUpData.h"

namespace Engine
{
class Button;
class Image;
class Text;
} // namespace Engine

namespace UISystem
{

class GoalCardPopUp final : public BasePresenter
{
public:
    using BasePresenter::BasePresenter;

    /** how long the card stays when nobody taps it, in seconds of game time */
    static constexpr float kShowSeconds = 3.0f;

    /** the goal in words */
    Engine::Text* m_GoalText = nullptr;
    /** the picture of the mode: moves, a clock, a target */
    Engine::Image* m_ModeIcon = nullptr;
    /** covers the whole card: a tap on it closes the card */
    Engine::Button* m_CloseArea = nullptr;

    void Awake() override;
    /** takes a GoalCardPopUpData: the goal's words, then the card closes after kShowSeconds */
    void Show(const CustomPresenterData* data, std::function<void()> onOpened) override;
    /** closes the card once; a second tap or the timer after a tap does nothing */
    void Dismiss();

    /** the sprite of a mode's picture: "moves", "clock" or "target" */
    static const char* IconOf(Model::GameType type);

private:
    Engine::Routine CloseLater();

    GoalCardPopUpData _data;
    Engine::RoutineHandle _timer;
    bool _isShown = false;
    bool _wired = false;
};

} // namespace UISystem
