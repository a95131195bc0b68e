#pragma once
// A small interface for the presenter tests: a UIManager with a views holder and a popups holder
// under the canvas, and plain test presenters whose templates slide or not as a test needs.
//
//   class MyTest : public UiTest::UiScene {};
//   TEST_F(MyTest, Something)
//   {
//       Build({}, {UiTest::Template<UiTest::SlidingPopUp>(UISystem::AnimationType::VerticalUp, 0.5f)});
//       auto* popUp = popUps().Show<UiTest::SlidingPopUp>(UiTest::Tagged(1));
//   }

#include "support/RuntimeFixture.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/BasePresenter.h"
#include "ui/CustomPresenterData.h"
#include "ui/PopUpsController.h"
#include "ui/PresenterLayout.h"
#include "ui/UIManager.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace UiTest
{

/** A record carrying a number, so a test sees which record a presenter took. */
class TaggedData : public UISystem::CustomPresenterData
{
public:
    explicit TaggedData(int t) : tag(t) {}
    int tag;
};

inline std::shared_ptr<const UISystem::CustomPresenterData> Tagged(int tag)
{
    return std::make_shared<TaggedData>(tag);
}

/** Remembers the tags of the records it was shown with (0 for any other record) and its set-ups. */
class RecordingPresenter : public UISystem::BasePresenter
{
public:
    using BasePresenter::BasePresenter;

    void Setup(UISystem::PresentController& controller) override
    {
        ++setups;
        BasePresenter::Setup(controller);
    }
    void Show(const UISystem::CustomPresenterData* data, std::function<void()> onOpened) override
    {
        const auto* tagged = dynamic_cast<const TaggedData*>(data);
        shownTags.push_back(tagged != nullptr ? tagged->tag : 0);
        BasePresenter::Show(data, std::move(onOpened));
    }

    int setups = 0;
    std::vector<int> shownTags;
};

class SlidingPopUp final : public RecordingPresenter
{
public:
    using RecordingPresenter::RecordingPresenter;
};

class OtherPopUp final : public RecordingPresenter
{
public:
    using RecordingPresenter::RecordingPresenter;
};

class PlainView final : public RecordingPresenter
{
public:
    using RecordingPresenter::RecordingPresenter;
};

inline constexpr float kDimming = 0.6f;

/** a template of T with a dimming background, a safe-area container and a sliding content */
template <typename T>
Engine::Prefab Template(UISystem::AnimationType type, float duration, float bgDuration = 0.25f)
{
    const std::string name = UISystem::PresentController::NameOf<T>();
    return {name,
            [=](Engine::Runtime& runtime, Engine::GameObject* holder) -> Engine::GameObject&
            {
                using Layout = UISystem::PresenterLayout;
                Engine::GameObject& root = Layout::Root(runtime, holder, name);
                Engine::Image& background = Layout::Background(root, kDimming);
                Engine::RectTransform& base = Layout::BaseContainer(root);
                Engine::RectTransform& content = Layout::Content(base);
                auto& presenter = root.AddComponent<T>();
                presenter.baseContainer = &base;
                presenter.animation.animationType = type;
                presenter.animation.duration = duration;
                presenter.animation.bgAnimationDuration = bgDuration;
                presenter.animation.animatedContainer = &content;
                presenter.animation.bgImage = &background;
                return root;
            }};
}

class UiScene : public Support::RuntimeFixture
{
protected:
    void Build(std::vector<Engine::Prefab> views, std::vector<Engine::Prefab> popUpTemplates)
    {
        Engine::GameObject& root = MakeObject("UI");
        root.rectTransform().Stretch();
        Engine::GameObject& viewsObject = MakeObject("Views", &root);
        viewsObject.rectTransform().Stretch();
        Engine::GameObject& popUpsObject = MakeObject("PopUps", &root);
        popUpsObject.rectTransform().Stretch();
        ui = &root.AddComponent<Managers::UIManager>();
        ui->canvas = &runtime.canvas();
        ui->uiBaseHolder = &root.rectTransform();
        ui->viewsHolder = &viewsObject.rectTransform();
        ui->popUpsHolder = &popUpsObject.rectTransform();
        ui->views = std::move(views);
        ui->popUps = std::move(popUpTemplates);
        ui->Setup();
    }

    UISystem::PopUpsController& popUps() { return ui->popUpsController(); }
    UISystem::ViewController& viewStack() { return ui->viewController(); }

    static bool Contains(const std::vector<UISystem::BasePresenter*>& list, const UISystem::BasePresenter* p)
    {
        for (const UISystem::BasePresenter* entry : list)
        {
            if (entry == p)
            {
                return true;
            }
        }
        return false;
    }

    Managers::UIManager* ui = nullptr;
};

} // namespace UiTest
