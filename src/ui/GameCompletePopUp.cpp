/*
 * Shows the end-of-game popup and passes its button presses to the caller's callbacks. A show
 * copies the record and then rebinds the buttons; the handlers read that copy at press time, so a
 * record of another type leaves the earlier callbacks in use.
 */
#include "ui/GameCompletePopUp.h"

#include "engine/ui/Button.h"

namespace UISystem
{

void GameCompletePopUp::Show(const CustomPresenterData* data, std::function<void()> onOpened)
{
    if (const auto* record = dynamic_cast<const GameCompleteViewData*>(data))
    {
        _data = *record;
    }
    BasePresenter::Show(data, std::move(onOpened));
    PlaySound(Services::SoundType::GameComplete);
    Bind(m_ReplayButton, &GameCompletePopUp::OnReplay);
    Bind(m_RateButton, &GameCompletePopUp::OnRate);
    Bind(m_ShareButton, &GameCompletePopUp::OnShare);
}

void GameCompletePopUp::Bind(Engine::Button* button, void (GameCompletePopUp::*handler)())
{
    // A popup built without one of the buttons still shows; the missing one is skipped.
    if (button == nullptr)
    {
        return;
    }
    // Replaced, not added: a second show must not make a press call back twice.
    button->onClick.UnsubscribeAll();
    button->onClick.Subscribe([this, handler] { (this->*handler)(); });
}

void GameCompletePopUp::OnReplay()
{
    PlaySound(Services::SoundType::Click);
    if (_data.onReplay && _data.ReceiverLives())
    {
        _data.onReplay();
    }
    // Reached even when the callback is empty or its receiver has gone, so the popup does not stay
    // open for lack of one.
    CloseSelf({});
}

void GameCompletePopUp::OnRate()
{
    PlaySound(Services::SoundType::Click);
    if (_data.onRate && _data.ReceiverLives())
    {
        _data.onRate();
    }
}

void GameCompletePopUp::OnShare()
{
    PlaySound(Services::SoundType::Click);
    if (_data.onShare && _data.ReceiverLives())
    {
        _data.onShare();
    }
}

} // namespace UISystem
