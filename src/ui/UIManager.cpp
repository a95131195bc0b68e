/*
 * Builds the view and popup stacks and handles what concerns both: the safe area and the Escape
 * key. Setup creates the two controllers and subscribes to safe area changes; before it, the
 * refit, the popup query and the key handling do nothing. Update asks IsAnyPopUpShown first, so a
 * popup gets the key before a settings strip does.
 */
#include "ui/UIManager.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/BasePresenter.h"
#include "ui/SettingsSubView.h"
#include "ui/UISafeAreaFitter.h"

#include <algorithm>

namespace Managers
{

UIManager::~UIManager() = default;

void UIManager::Setup()
{
    const auto holder = [this](Engine::RectTransform* set, const char* stack) -> Engine::RectTransform&
    {
        if (set == nullptr)
        {
            Engine::Log::Error(kNoHolderError, stack);
            return rectTransform();
        }
        return *set;
    };
    _viewController = std::make_unique<UISystem::ViewController>(*this, views, holder(viewsHolder, "views"));
    _popUpsController =
        std::make_unique<UISystem::PopUpsController>(*this, popUps, holder(popUpsHolder, "popups"));
    _onSafeArea = runtime().screen().OnSafeAreaChanged.Subscribe([this] { FitInSafeArea(); });
}

void UIManager::FitInSafeArea() const
{
    if (!isSetUp())
    {
        return;
    }
    // The closed ones are fitted again when they are next set up to be shown.
    for (const UISystem::PresentController* stack :
         {static_cast<const UISystem::PresentController*>(_viewController.get()),
          static_cast<const UISystem::PresentController*>(_popUpsController.get())})
    {
        for (UISystem::BasePresenter* presenter : stack->opened())
        {
            if (presenter->baseContainer != nullptr)
            {
                UISystem::UISafeAreaFitter::FitInSafeArea(*presenter->baseContainer);
            }
        }
    }
}

bool UIManager::IsAnyPopUpShown() const
{
    if (!isSetUp())
    {
        return false;
    }
    // A closed popup stays active until its slide out ends.
    const auto shown = [](const UISystem::BasePresenter* popUp)
    { return popUp->gameObject().activeInHierarchy(); };
    // A popup's place in a list does not settle it: a closed one counts while its object is
    // active, and an opened one does not count when it is inactive.
    return std::any_of(_popUpsController->opened().begin(), _popUpsController->opened().end(), shown) ||
           std::any_of(_popUpsController->closed().begin(), _popUpsController->closed().end(), shown);
}

void UIManager::Update()
{
    if (!isSetUp() || !runtime().input().GetKeyDown(Engine::Key::Escape))
    {
        return;
    }
    if (IsAnyPopUpShown())
    {
        _popUpsController->CloseLast();
        // One press does one thing: a strip under the popup stays as it is, even when the popup is
        // only sliding out.
        return;
    }
    // With no popup above it, Escape folds an open settings strip, the top thing on the screen then.
    for (const UISystem::BasePresenter* view : _viewController->opened())
    {
        auto* settings = view->gameObject().GetComponentInChildren<UISystem::SettingsSubView>(false);
        // A view without a strip gives null, and a folded strip has to be passed over, since the
        // call below toggles it.
        if (settings != nullptr && settings->isStripOpen())
        {
            settings->ToggleStrip();
        }
    }
}

} // namespace Managers
