#pragma once
// The root of the interface: it owns the two presenter stacks, views and popups.
//
//   auto& ui = uiObject.AddComponent<Managers::UIManager>();
//   ui.canvas = &runtime.canvas();
//   ui.viewsHolder = &viewsHolder.rectTransform();
//   ui.popUpsHolder = &popUpsHolder.rectTransform();
//   ui.popUps = UISystem::PopUpTemplates::All();
//   ui.Setup();
//   ui.popUpsController().Show<UISystem::LoadingPopUp>();

#include "base/IInjectionObject.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "ui/PopUpsController.h"
#include "ui/ViewController.h"

#include <memory>
#include <vector>

namespace Engine
{
class GameObject;
class RectTransform;
} // namespace Engine

namespace Services
{
class SFXPlayer;
} // namespace Services

namespace Managers
{

class UIManager final : public Engine::Component, public Services::IInjectionObject
{
public:
    using Component::Component;
    ~UIManager() override;

    // Set when the scene is built, before Setup.
    static constexpr const char* kNoHolderError =
        "UIManager: no {0} holder was set; its presenters are made under the UIManager's own object";

    /** the canvas that holds every presenter */
    Engine::GameObject* canvas = nullptr;
    /** root rectangle of the interface; the stacks do not use it */
    Engine::RectTransform* uiBaseHolder = nullptr;
    Engine::RectTransform* viewsHolder = nullptr;
    std::vector<Engine::Prefab> views;
    /** drawn above viewsHolder, so a popup covers the screen below it */
    Engine::RectTransform* popUpsHolder = nullptr;
    std::vector<Engine::Prefab> popUps;
    /** plays the presenters' button sounds; may be absent (silent) */
    Services::SFXPlayer* sfxPlayer = nullptr;

    Engine::GameObject* Canvas() const { return canvas; }

    /** makes both stacks from the templates and holders; called once, before anything is shown. A holder
     *  not set is an error line, and the stack's presenters are made under this object instead */
    void Setup();
    /** the view stack; Setup must have run */
    UISystem::ViewController& viewController() const { return *_viewController; }
    /** the popup stack; Setup must have run */
    UISystem::PopUpsController& popUpsController() const { return *_popUpsController; }
    bool isSetUp() const { return _viewController != nullptr; }
    /** whether a popup is on the screen, one still sliding out included: the board under it cannot be
     *  played; false before Setup */
    bool IsAnyPopUpShown() const;

    /** fits the open presenters' content into the screen's safe area again; Setup has it done whenever
     *  the screen's size or safe area changes */
    void FitInSafeArea() const;

    /** Escape closes the popup opened last, as a phone's back button would; with none shown it folds an open
     *  settings strip */
    void Update() override;

private:
    std::unique_ptr<UISystem::ViewController> _viewController;
    std::unique_ptr<UISystem::PopUpsController> _popUpsController;
    Engine::ScopedConnection _onSafeArea;
};

} // namespace Managers
