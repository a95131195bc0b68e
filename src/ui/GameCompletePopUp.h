#pragma once

#include "ui/BasePresenter.h"
#include "ui/GameCompleteViewData.h"

namespace Engine
{
class Button;
} // namespace Engine

namespace UISystem
{

/** Shown after the last level; stays until a button is pressed. Replay closes it, rate and share do not. */
class GameCompletePopUp final : public BasePresenter
{
public:
    using BasePresenter::BasePresenter;

    Engine::Button* m_ReplayButton = nullptr;
    Engine::Button* m_RateButton = nullptr;
    Engine::Button* m_ShareButton = nullptr;

    /** takes a GameCompleteViewData, opens and gives each button exactly one handler */
    void Show(const CustomPresenterData* data, std::function<void()> onOpened) override;
    /** the record taken last; its callbacks are not called once its receiver has gone */
    const GameCompleteViewData& data() const { return _data; }

private:
    void OnReplay();
    void OnRate();
    void OnShare();
    void Bind(Engine::Button* button, void (GameCompletePopUp::*handler)());

    GameCompleteViewData _data;
};

} // namespace UISystem
