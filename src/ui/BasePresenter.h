#pragma once
// The controller of one screen (a view) or popup: a component on the root of its element tree.
// Derived presenters override Setup, Show and Close and call the base versions.
//
//   class ScorePopUp : public UISystem::BasePresenter {
//   public:
//       using BasePresenter::BasePresenter;
//       void Show(const UISystem::CustomPresenterData* data, std::function<void()> onOpened) override
//       {
//           if (auto* d = dynamic_cast<const ScorePopUpData*>(data)) { _data = *d; }
//           BasePresenter::Show(data, std::move(onOpened));
//       }
//   };
//
// A presenter's type is the short name of its concrete class ("ScorePopUp"); the stacks match
// instances and templates by it.

#include "engine/scene/Component.h"
#include "services/SoundType.h"
#include "ui/Animation.h"

#include <functional>
#include <string>

namespace UISystem
{

class CustomPresenterData;
class PresentController;

class BasePresenter : public Engine::Component
{
public:
    using Component::Component;

    /** how the presenter slides in and out; set when its template is built */
    Animation animation;
    /** the content rectangle fitted into the screen's safe area at each set-up; may be absent */
    Engine::RectTransform* baseContainer = nullptr;

    /** the short name of the concrete class, e.g. "LevelLosePopUp" */
    const std::string& TypeName() const;
    /** the controller that last set the presenter up; null before the first set-up */
    PresentController* controller() const { return _controller; }

    /** fits the content into the safe area, stores the controller and the background's resting alpha */
    virtual void Setup(PresentController& controller);
    /** logs the record's type, activates the object and slides in; onOpened runs when it has arrived */
    virtual void Show(const CustomPresenterData* data, std::function<void()> onOpened);
    /** slides out, then deactivates and calls onClosed; without an animation both happen at once */
    virtual void Close(std::function<void()> onClosed);
    /** closes through the controller that showed it, so its stacks know; alone when it was never set up */
    void CloseSelf(std::function<void()> onClosed);
    /** ends a slide still under way now, running its end step, so a later one is not undone by it */
    void FinishAnimation();
    /** plays a sound through the interface's player; silent before the first set-up or without a player */
    void PlaySound(Services::SoundType type) const;

private:
    PresentController* _controller = nullptr;
    mutable std::string _typeName; // filled on first use: the dynamic type is complete only then
};

} // namespace UISystem
