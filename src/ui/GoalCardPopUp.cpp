/*
 * Fills the card for one level and sees that each showing closes only once. Show copies the
 * record, sets the widgets and starts the CloseLater wait; that wait and the tap wired in Awake
 * both end in Dismiss. _isShown lets only the first of them through, and _timer keeps the pending
 * wait so that a tap or another Show can cancel it.
 */
#include "ui/GoalCardPopUp.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Yielders.h"
#include "ui/GoalTexts.h"

namespace UISystem
{

void GoalCardPopUp::Awake()
{
    if (_wired)
    {
        return;
    }
    _wired = true;
    if (m_CloseArea != nullptr)
    {
        m_CloseArea->onClick.Subscribe([this] { Dismiss(); });
    }
}

void GoalCardPopUp::Show(const CustomPresenterData* data, std::function<void()> onOpened)
{
    // Null or a record of another type leaves the previous _data in use.
    if (const auto* record = dynamic_cast<const GoalCardPopUpData*>(data))
    {
        _data = *record;
    }
    BasePresenter::Show(data, std::move(onOpened));
    if (m_GoalText != nullptr)
    {
        m_GoalText->SetText(_data.gameData != nullptr ? Localization::GoalTexts::Text(*_data.gameData)
                                                      : std::string());
    }
    if (m_ModeIcon != nullptr && _data.gameData != nullptr)
    {
        m_ModeIcon->SetSprite(IconOf(_data.gameData->gameType));
    }
    _isShown = true;
    // A wait left from an earlier Show would close this showing too soon, so the full time starts
    // again.
    if (_timer.IsSet())
    {
        StopCoroutine(_timer);
    }
    _timer = StartCoroutine(CloseLater());
}

const char* GoalCardPopUp::IconOf(Model::GameType type)
{
    switch (type)
    {
    case Model::GameType::TimeChallenge:
        return "clock";
    case Model::GameType::ColorChallenge:
        return "target";
    default:
        return "moves";
    }
}

Engine::Routine GoalCardPopUp::CloseLater()
{
    co_await Services::Yielders::Get(kShowSeconds);
    // Cleared first, so that Dismiss does not stop the coroutine it is called from.
    _timer = {};
    Dismiss();
}

void GoalCardPopUp::Dismiss()
{
    if (!_isShown)
    {
        return;
    }
    _isShown = false;
    if (_timer.IsSet())
    {
        StopCoroutine(_timer);
        _timer = {};
    }
    CloseSelf({});
}

} // namespace UISystem
