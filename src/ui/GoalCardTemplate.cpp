/*
 * Builds the goal card's object tree in code. Make only pairs the name with Build, so no widget
 * exists until the prefab is built with a runtime and a holder. Build then works from the root
 * inwards, adds the popup component to the root and points its fields at the widgets that Show
 * fills later.
 */
#include "ui/GoalCardTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/TextLocalizer.h"
#include "ui/GoalCardPopUp.h"
#include "ui/PresenterLayout.h"

namespace UISystem
{

namespace
{

using Layout = PresenterLayout;

Engine::GameObject& Build(Engine::Runtime& runtime, Engine::GameObject* holder)
{
    Engine::GameObject& root = Layout::Root(runtime, holder, "GoalCardPopUp");
    Engine::Image& background = Layout::Background(root, 0.5f);
    Engine::RectTransform& base = Layout::BaseContainer(root);
    Engine::RectTransform& content = Layout::Content(base);
    Engine::RectTransform& panel = Layout::Panel(content, {880.0f, 820.0f}, {0.0f, 60.0f}).rectTransform();
    auto& popUp = root.AddComponent<GoalCardPopUp>();
    // "moves" is only a starting picture: Show swaps the sprite through this pointer when the
    // record has game data.
    popUp.m_ModeIcon =
        &Layout::Icon(panel, "ModeIcon", "moves", {160.0f, 160.0f}, {0.0f, 290.0f}, Layout::kButtonColor);
    // The title and the tap line start empty and get their words by key from the localizer. The
    // goal label below has no key, because its words depend on the level and are set in Show.
    Localization::TextLocalizer::Attach(
        Layout::Label(panel, "Title", "", 72.0f, Layout::kTitleColor, {800.0f, 100.0f}, {0.0f, 150.0f}),
        "goal_card_title");
    popUp.m_GoalText =
        &Layout::Label(panel, "Goal", "", 56.0f, Layout::kTextColor, {800.0f, 300.0f}, {0.0f, -60.0f});
    Localization::TextLocalizer::Attach(Layout::Label(panel, "Tap", "", 40.0f,
                                                      Layout::kTextColor.WithAlpha(0.7f), {800.0f, 70.0f},
                                                      {0.0f, -330.0f}),
                                        "goal_card_tap");
    // The whole card takes the tap: the background and the panel are its picture.
    popUp.m_CloseArea = &root.AddComponent<Engine::Button>();

    // The animation moves content, which carries the panel, while the background is handled apart
    // with its own shorter time, 0.25 s against 0.35 s. OutBack carries the panel slightly past
    // its resting place before it settles.
    popUp.baseContainer = &base;
    popUp.animation.animationType = AnimationType::VerticalDown;
    popUp.animation.duration = 0.35f;
    popUp.animation.ease = Engine::Ease::OutBack;
    popUp.animation.animatedContainer = &content;
    popUp.animation.bgImage = &background;
    popUp.animation.bgAnimationDuration = 0.25f;
    return root;
}

} // namespace

Engine::Prefab GoalCardTemplate::Make()
{
    return {"GoalCardPopUp", Build};
}

} // namespace UISystem
