/*
 * Runs a presenter from set-up to closing: Setup stores the controller, Show activates the object
 * and starts the slide in, Close slides out and deactivates it. CloseSelf goes through the stored
 * controller by type name, and falls back to a plain Close without one.
 */
#include "ui/BasePresenter.h"

#include "base/Injector.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "services/SFXPlayer.h"
#include "ui/CustomPresenterData.h"
#include "ui/PresentController.h"
#include "ui/UIManager.h"
#include "ui/UISafeAreaFitter.h"

#include <typeinfo>

namespace UISystem
{

const std::string& BasePresenter::TypeName() const
{
    if (_typeName.empty())
    {
        _typeName = Services::Injector::ShortTypeName(typeid(*this));
    }
    return _typeName;
}

void BasePresenter::Setup(PresentController& controller)
{
    if (baseContainer != nullptr)
    {
        UISafeAreaFitter::FitInSafeArea(*baseContainer);
    }
    _controller = &controller;
    // Takes the background's present alpha as the resting one, so set-up belongs before a fade
    // starts, not in the middle of one.
    animation.Setup();
}

void BasePresenter::Show(const CustomPresenterData* data, std::function<void()> onOpened)
{
    const std::string dataName = data != nullptr ? Services::Injector::ShortTypeName(typeid(*data)) : "";
    Engine::Log::Info("{0}'s data :: {1}", gameObject().name(), dataName);
    // Activated before the slide: with type None, AnimateOpen calls onOpened before it returns,
    // and the callback must find the object active.
    gameObject().SetActive(true);
    animation.AnimateOpen(std::move(onOpened));
}

void BasePresenter::Close(std::function<void()> onClosed)
{
    if (animation.IsEnabled())
    {
        animation.AnimateClose(
            [this, onClosed = std::move(onClosed)]
            {
                // Deactivated before onClosed, so a callback that shows this presenter again is
                // not undone afterwards.
                gameObject().SetActive(false);
                if (onClosed)
                {
                    onClosed();
                }
            });
        return;
    }
    gameObject().SetActive(false);
    if (onClosed)
    {
        onClosed();
    }
}

void BasePresenter::CloseSelf(std::function<void()> onClosed)
{
    if (_controller != nullptr)
    {
        _controller->Close(TypeName(), std::move(onClosed));
        return;
    }
    Close(std::move(onClosed));
}

void BasePresenter::FinishAnimation()
{
    animation.Finish();
}

void BasePresenter::PlaySound(Services::SoundType type) const
{
    if (_controller != nullptr && _controller->uiManager().sfxPlayer != nullptr)
    {
        _controller->uiManager().sfxPlayer->Play(type);
    }
}

} // namespace UISystem
