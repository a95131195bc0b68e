/*
 * Builds the six popups in code. Each builder makes a frame, lays labels, icons and buttons on a
 * panel inside the frame's content, adds the presenter to the root and hands it the widgets it
 * drives; Animate then tells the presenter what moves and what fades. The public functions only
 * pair a name with a builder as a prefab, so widgets come into being when that builder is called
 * with a runtime and a holder. Positions are measured from the panel's centre, with y upwards.
 */
#include "ui/PopUpTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/TextLocalizer.h"
#include "ui/DailyBonusPopUp.h"
#include "ui/GameCompletePopUp.h"
#include "ui/LevelCompletePopUp.h"
#include "ui/LevelLosePopUp.h"
#include "ui/LoadingPopUp.h"
#include "ui/PresenterLayout.h"
#include "ui/RewardsPopUp.h"

#include <array>
#include <cmath>
#include <numbers>

namespace UISystem
{

namespace
{

using Layout = PresenterLayout;

/** the level and daily bonus popups' panels, as wide as the rewards one: a long title keeps a margin */
constexpr float kPanelWidth = 860.0f;

/** the dimming behind the rewards popup and the loading popup that follows it */
constexpr float kRewardsDimming = 0.6f;

/** the label shows the key's text in the current language */
Engine::Text& Localized(Engine::Text& label, std::string key)
{
    return Localization::TextLocalizer::Attach(label, std::move(key));
}

/** the button's label shows the key's text in the current language */
Engine::Button& Localized(Engine::Button& button, std::string key)
{
    // The label is found by its child name. A button without such a child, or whose child has no
    // Text, comes back unchanged.
    Engine::GameObject* label = button.gameObject().Find("Label");
    if (Engine::Text* text = label != nullptr ? label->GetComponent<Engine::Text>() : nullptr)
    {
        Localized(*text, std::move(key));
    }
    return button;
}

// The frame every popup shares: background, safe-area container, sliding content.
struct Frame
{
    // The frame owns nothing: it bundles references to scene objects and is gone when its builder
    // returns.
    Engine::GameObject& root;
    Engine::Image& background;
    Engine::RectTransform& base;
    Engine::RectTransform& content;
};

Frame MakeFrame(Engine::Runtime& runtime, Engine::GameObject* holder, const char* name, float dimming)
{
    Engine::GameObject& root = Layout::Root(runtime, holder, name);
    // The background hangs on the root and not on the content, so the dimming stays put while the
    // content slides.
    Engine::Image& background = Layout::Background(root, dimming);
    Engine::RectTransform& base = Layout::BaseContainer(root);
    return {root, background, base, Layout::Content(base)};
}

void Animate(BasePresenter& presenter, const Frame& frame, AnimationType type, float duration,
             Engine::Ease ease, float bgDuration)
{
    // The pointers lead to the scene objects behind the frame's references, not to the builder's
    // local Frame, so they stay valid after the builder returns.
    presenter.baseContainer = &frame.base;
    presenter.animation.animationType = type;
    presenter.animation.duration = duration;
    presenter.animation.ease = ease;
    presenter.animation.animatedContainer = &frame.content;
    presenter.animation.bgImage = &frame.background;
    presenter.animation.bgAnimationDuration = bgDuration;
}

Engine::GameObject& BuildLevelComplete(Engine::Runtime& runtime, Engine::GameObject* holder)
{
    Frame frame = MakeFrame(runtime, holder, "LevelCompletePopUp", 0.6f);
    Engine::RectTransform& panel =
        Layout::Panel(frame.content, {kPanelWidth, 780.0f}, {0.0f, 40.0f}).rectTransform();
    Localized(Layout::Label(panel, "Title", "", 84.0f, Layout::kTitleColor, {780.0f, 120.0f}, {0.0f, 275.0f}),
              "level_complete_title");
    auto& popUp = frame.root.AddComponent<LevelCompletePopUp>();
    // Replaces the field's default tint with the layout's gold, the colour the star icons and the
    // progress line are built with.
    popUp.m_EarnedStarColor = Layout::kGold;
    // The outer stars' inner edges lie at 240 - 85 = 155 and the middle star reaches 115, which
    // leaves a gap of 40 on both sides. Larger sizes need wider positions.
    const std::array<Engine::Vector2, 3> starPositions{{{-240.0f, 60.0f}, {0.0f, 110.0f}, {240.0f, 60.0f}}};
    const std::array<float, 3> starSizes{170.0f, 230.0f, 170.0f};
    for (std::size_t i = 0; i < starPositions.size(); ++i)
    {
        Engine::Image& star = Layout::Icon(panel, "Star" + std::to_string(i + 1), "star",
                                           {starSizes[i], starSizes[i]}, starPositions[i], Layout::kGold);
        // The order matters, because the popup counts the first stars as the earned ones: pushed
        // left to right, a win with two stars lights the left and the middle one.
        popUp.stars.push_back(&star.rectTransform());
    }
    // The target reached, in the lost popup's gold, then the praise.
    popUp.m_ProgressText =
        &Layout::Label(panel, "Progress", "", 64.0f, Layout::kGold, {740.0f, 80.0f}, {0.0f, -165.0f});
    Localized(
        Layout::Label(panel, "Message", "", 60.0f, Layout::kTextColor, {760.0f, 90.0f}, {0.0f, -275.0f}),
        "level_complete_message");
    auto& animator = frame.root.AddComponent<Engine::Animator>();
    // The length is stored under the clip name the popup itself holds. The popup takes its whole
    // timing from that length, so a different name here would leave its sequence without the
    // intended length.
    animator.SetClipLength(popUp.m_CompleteLvlAnimationClip, PopUpTemplates::kLevelCompleteClipLength);
    popUp.animator = &animator;
    Animate(popUp, frame, AnimationType::VerticalUp, 0.45f, Engine::Ease::OutBack, 0.3f);
    return frame.root;
}

Engine::GameObject& BuildLevelLose(Engine::Runtime& runtime, Engine::GameObject* holder)
{
    // Darker than the others: the level is rebuilt under it halfway through.
    Frame frame = MakeFrame(runtime, holder, "LevelLosePopUp", 0.8f);
    Engine::RectTransform& panel =
        Layout::Panel(frame.content, {kPanelWidth, 640.0f}, {0.0f, 40.0f}).rectTransform();
    // The boxes are stacked closely: the title ends at y 140, the star spans 130 to -40, the
    // progress line -55 to -135 and the message starts at -145. Making one taller means moving its
    // neighbours.
    Localized(Layout::Label(panel, "Title", "", 84.0f, Layout::kTitleColor, {760.0f, 120.0f}, {0.0f, 200.0f}),
              "level_lose_title");
    // A star not earned, in the level-complete popup's empty-socket shade: a green arrow here read as a
    // replay button, yet the level restarts by itself.
    Layout::Icon(panel, "Icon", "star", {170.0f, 170.0f}, {0.0f, 45.0f},
                 Engine::Color::Rgb(70, 64, 120, 150));
    Engine::Text& progress =
        Layout::Label(panel, "Progress", "", 64.0f, Layout::kGold, {740.0f, 80.0f}, {0.0f, -95.0f});
    Localized(
        Layout::Label(panel, "Message", "", 60.0f, Layout::kTextColor, {740.0f, 90.0f}, {0.0f, -190.0f}),
        "level_lose_message");
    auto& popUp = frame.root.AddComponent<LevelLosePopUp>();
    // The popup skips its progress line while this pointer is null, so the label would stay empty
    // without it.
    popUp.m_ProgressText = &progress;
    Animate(popUp, frame, AnimationType::VerticalDown, 0.4f, Engine::Ease::OutQuad, 0.3f);
    return frame.root;
}

Engine::GameObject& BuildGameComplete(Engine::Runtime& runtime, Engine::GameObject* holder)
{
    Frame frame = MakeFrame(runtime, holder, "GameCompletePopUp", 0.7f);
    Engine::RectTransform& panel =
        Layout::Panel(frame.content, {900.0f, 1160.0f}, {0.0f, 0.0f}).rectTransform();
    Layout::Icon(panel, "Star", "star", {260.0f, 260.0f}, {0.0f, 390.0f}, Layout::kGold);
    Localized(Layout::Label(panel, "Title", "", 84.0f, Layout::kTitleColor, {820.0f, 120.0f}, {0.0f, 190.0f}),
              "game_complete_title");
    Localized(Layout::Label(panel, "Message", "", 48.0f, Layout::kTextColor, {800.0f, 90.0f}, {0.0f, 80.0f}),
              "game_complete_message");
    auto& popUp = frame.root.AddComponent<GameCompletePopUp>();
    const Engine::Vector2 buttonSize{560.0f, 140.0f};
    // The three buttons are 140 high and 170 apart, so 30 stays free between them. The last one
    // ends at -490, which is 90 above the panel's lower edge at -580.
    popUp.m_ReplayButton =
        &Localized(Layout::MakeButton(panel, "ReplayButton", "", "icon_replay", buttonSize, {0.0f, -80.0f}),
                   "button_replay");
    popUp.m_RateButton = &Localized(
        Layout::MakeButton(panel, "RateButton", "", "star", buttonSize, {0.0f, -250.0f}), "button_rate");
    // The star picture is shaded: tinted white it looks grey beside the other buttons' white icons.
    if (Engine::GameObject* icon = popUp.m_RateButton->gameObject().Find("Icon"))
    {
        // Only the picture is tinted. If the child or its Image is not there, the button simply
        // keeps the look it was made with.
        if (auto* image = icon->GetComponent<Engine::Image>())
        {
            image->SetColor(Layout::kGold);
        }
    }
    popUp.m_ShareButton =
        &Localized(Layout::MakeButton(panel, "ShareButton", "", "icon_share", buttonSize, {0.0f, -420.0f}),
                   "button_share");
    Animate(popUp, frame, AnimationType::VerticalUp, 0.5f, Engine::Ease::OutBack, 0.3f);
    return frame.root;
}

Engine::GameObject& BuildDailyBonus(Engine::Runtime& runtime, Engine::GameObject* holder)
{
    Frame frame = MakeFrame(runtime, holder, "DailyBonusPopUp", 0.6f);
    Engine::RectTransform& panel =
        Layout::Panel(frame.content, {kPanelWidth, 760.0f}, {0.0f, 40.0f}).rectTransform();
    Localized(Layout::Label(panel, "Title", "", 84.0f, Layout::kTitleColor, {760.0f, 120.0f}, {0.0f, 260.0f}),
              "daily_bonus_title");
    Engine::Image& bomb = Layout::Icon(panel, "Bomb", "bomb", {260.0f, 260.0f}, {-60.0f, 20.0f});
    // The bomb squashes from its bottom edge, as if it landed.
    bomb.rectTransform().SetPivot({0.5f, 0.0f});
    // After the pivot change the position names the bottom edge and no longer the centre. The 260
    // high picture was centred at y 20, so its bottom is 20 - 130 = -110, and the bomb stays where
    // it was.
    bomb.rectTransform().SetAnchoredPosition({-60.0f, -110.0f});
    // The game screen's bomb count badge, gold with dark figures, so the count reads as the same one.
    Engine::Image& badge =
        Layout::Icon(panel, "CountBadge", "circle", {130.0f, 130.0f}, {160.0f, 110.0f}, Layout::kGold);
    // The label is a child of the badge and has the same size, so the count stays centred on the
    // circle wherever the badge is moved.
    Engine::Text& count = Layout::Label(badge.rectTransform(), "Count", "0", 64.0f,
                                        Engine::Color::Rgb(72, 44, 16), {130.0f, 130.0f}, {0.0f, 0.0f});
    Localized(
        Layout::Label(panel, "Message", "", 56.0f, Layout::kTextColor, {760.0f, 90.0f}, {0.0f, -240.0f}),
        "daily_bonus_message");
    auto& popUp = frame.root.AddComponent<DailyBonusPopUp>();
    popUp.m_BombTransform = &bomb.rectTransform();
    popUp.m_DailyBonusText = &count;
    Animate(popUp, frame, AnimationType::VerticalDown, 0.4f, Engine::Ease::OutBack, 0.3f);
    return frame.root;
}

Engine::GameObject& BuildLoading(Engine::Runtime& runtime, Engine::GameObject* holder)
{
    // As dark as the rewards popup it takes over from, so the hand-over does not flicker.
    Frame frame = MakeFrame(runtime, holder, "LoadingPopUp", kRewardsDimming);
    Engine::RectTransform& panel =
        Layout::Panel(frame.content, {560.0f, 460.0f}, {0.0f, 0.0f}).rectTransform();
    // An otherwise empty parent for the dots. The popup rotates this object alone, so the ring
    // turns as one while the panel and the title stand still.
    Engine::GameObject& indicator = Engine::GameObject::Create(runtime, "Indicator", &panel.gameObject());
    indicator.rectTransform().SetCentered({200.0f, 200.0f});
    indicator.rectTransform().SetAnchoredPosition({0.0f, 50.0f});
    // A ring of dots fading behind the brightest one as it turns clockwise, so the turn shows.
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i)
    {
        // The dots are 45 degrees apart. Dot 0 sits at the top and, through the minus before the
        // sine, dot 2 lands on the left at (-80, 0): the numbering runs anticlockwise, which puts
        // the fainter dots behind the brightest in a clockwise turn.
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / kDots;
        // Runs from 1 for dot 0 through 0.575 for dot 4 to about 0.26 for dot 7, so the last dot
        // can still be seen. The cast matters: dividing the integers would give 0 for each dot and
        // an even ring.
        const float alpha = 1.0f - static_cast<float>(i) / kDots * 0.85f;
        Layout::Icon(indicator.rectTransform(), "Dot" + std::to_string(i), "circle", {44.0f, 44.0f},
                     {-80.0f * std::sin(angle), 80.0f * std::cos(angle)},
                     Layout::kButtonColor.WithAlpha(alpha));
    }
    Localized(Layout::Label(panel, "Title", "", 60.0f, Layout::kTitleColor, {500.0f, 90.0f}, {0.0f, -140.0f}),
              "loading_title");
    // The popup keeps a reference to the sign, so the sign must live as long as the popup does;
    // both belong to the same tree.
    auto& popUp = frame.root.AddComponent<LoadingPopUp>(indicator.rectTransform());
    // No motion and zero durations, since this popup takes over from another: a slide or a new
    // fade of the dimming would show the change.
    Animate(popUp, frame, AnimationType::None, 0.0f, Engine::Ease::Unset, 0.0f);
    return frame.root;
}

// A look laid over a reward button's whole face, with its mark on the face's right edge.
struct RewardLook
{
    Engine::GameObject& look;
    Engine::Image& mark;
};

RewardLook MakeRewardLook(Engine::RectTransform& face, const char* name, Engine::Color veil, const char* mark,
                          Engine::Color markColor, Engine::Vector2 buttonSize)
{
    Engine::Image& look = Layout::Icon(face, name, "button", buttonSize, {0.0f, 0.0f}, veil);
    // The picture has to stretch over the whole 560 by 140 face; with its proportions kept, it
    // could leave part of the button uncovered.
    look.SetPreserveAspect(false);
    const Engine::Vector2 markSize{84.0f, 84.0f};
    // The mark is a child of the look, so hiding the look hides its mark too. On a 560 wide button
    // it is centred at 280 - 70 = 210 and, being 84 wide, ends 28 short of the edge.
    return {look.gameObject(), Layout::Icon(look.rectTransform(), "Mark", mark, markSize,
                                            {buttonSize.x * 0.5f - 70.0f, 0.0f}, markColor)};
}

RewardButton MakeRewardButton(Engine::RectTransform& panel, std::size_t index, std::int32_t payout,
                              Engine::Vector2 buttonSize, float y)
{
    // Names count from 1 and the caption is the payout with a plus: index 0 with a payout of 5
    // makes "RewardButton1" showing "+5".
    Engine::Button& button = Layout::MakeButton(panel, "RewardButton" + std::to_string(index + 1),
                                                "+" + std::to_string(payout), "bomb", buttonSize, {0.0f, y});
    Engine::RectTransform& face = button.rectTransform();
    // Ready: a light sheen over the bright face and a gift on a gold badge, while the button pulses. Locked:
    // the face greyed out under a lock. Taken: the face faded, ticked off.
    const RewardLook active = MakeRewardLook(face, "Active", Engine::Color::White().WithAlpha(0.14f),
                                             "circle", Layout::kGold, buttonSize);
    // The gift is placed on the gold circle, not on the face, so it comes and goes with the active
    // look.
    Layout::Icon(active.mark.rectTransform(), "Gift", "icon_rewards", {56.0f, 56.0f}, {0.0f, 2.0f});
    const RewardLook inactive = MakeRewardLook(face, "Inactive", Engine::Color::Rgb(120, 116, 132, 215),
                                               "lock", Engine::Color::White(), buttonSize);
    const RewardLook collected = MakeRewardLook(face, "Collected", Layout::kPanelColor.WithAlpha(0.6f),
                                                "icon_tick", Layout::kButtonColor, buttonSize);
    RewardButton reward(button, active.look, inactive.look, collected.look);
    // Hidden, it does not pulse: a tween running behind a hidden popup would keep the frames coming.
    reward.SetActive(index == 0);
    // Comes after SetActive so that a pulse set going for the first button, the only one built
    // active, is ended before the popup is handed out.
    reward.StopPulse();
    return reward;
}

Engine::GameObject& BuildRewards(Engine::Runtime& runtime, Engine::GameObject* holder,
                                 Services::Injector* injector, const std::vector<std::int32_t>& payouts)
{
    Frame frame = MakeFrame(runtime, holder, "RewardsPopUp", kRewardsDimming);
    const float rowHeight = 170.0f;
    // The panel grows by one row for each payout. Three payouts give 520 + 510 = 1030; an empty
    // list leaves the bare 520 with the title, the timer and the close button.
    const float listHeight = rowHeight * static_cast<float>(payouts.size());
    Engine::RectTransform& panel =
        Layout::Panel(frame.content, {860.0f, 520.0f + listHeight}, {0.0f, 0.0f}).rectTransform();
    // Half the panel's height, so the y of its upper edge. Title, timer and rows are measured down
    // from it and keep their distance from the edge whatever the number of rows.
    const float top = (520.0f + listHeight) * 0.5f;
    Localized(
        Layout::Label(panel, "Title", "", 84.0f, Layout::kTitleColor, {760.0f, 120.0f}, {0.0f, top - 110.0f}),
        "rewards_title");
    Engine::Text& timer = Layout::Label(panel, "TimerText", "", 64.0f, Layout::kTextColor, {760.0f, 90.0f},
                                        {0.0f, top - 220.0f});
    const Engine::Vector2 buttonSize{560.0f, 140.0f};
    std::vector<RewardButton> rewards;
    for (std::size_t i = 0; i < payouts.size(); ++i)
    {
        // With three payouts top is 515, so the rows land at 175, 5 and -165. The step of 170
        // leaves 30 between buttons that are 140 high.
        rewards.push_back(MakeRewardButton(panel, i, payouts[i], buttonSize,
                                           top - 340.0f - rowHeight * static_cast<float>(i)));
    }
    // Measured up from the lower edge, so it stays below the list at any length. With three rows
    // it is centred at -415 and its upper edge at -355, 120 under the last button.
    Engine::Button& close = Localized(
        Layout::MakeButton(panel, "CloseButton", "", "icon_close", {360.0f, 120.0f}, {0.0f, -top + 100.0f}),
        "button_close");
    // The buttons are moved into the popup, so the local list must not be read after this.
    auto& popUp =
        frame.root.AddComponent<RewardsPopUp>(RewardsPopUp::Parts{timer, close, std::move(rewards)});
    // Set once the component exists, so the popup's constructor cannot use it. The pointer is not
    // owned here.
    popUp.injector = injector;
    Animate(popUp, frame, AnimationType::VerticalUp, 0.4f, Engine::Ease::OutBack, 0.3f);
    return frame.root;
}

} // namespace

Engine::Prefab PopUpTemplates::LevelComplete()
{
    return {"LevelCompletePopUp", BuildLevelComplete};
}

Engine::Prefab PopUpTemplates::LevelLose()
{
    return {"LevelLosePopUp", BuildLevelLose};
}

Engine::Prefab PopUpTemplates::GameComplete()
{
    return {"GameCompletePopUp", BuildGameComplete};
}

Engine::Prefab PopUpTemplates::DailyBonus()
{
    return {"DailyBonusPopUp", BuildDailyBonus};
}

Engine::Prefab PopUpTemplates::Loading()
{
    return {"LoadingPopUp", BuildLoading};
}

Engine::Prefab PopUpTemplates::Rewards(Services::Injector* injector, std::vector<std::int32_t> payouts)
{
    // The list is captured by value because the prefab outlives this call, and it is only read
    // when building, so one prefab can build the popup repeatedly with the same rows. The injector
    // is captured as a bare pointer and must still exist when the builder runs. The written return
    // type is needed too: without it the lambda would return a GameObject by value.
    return {"RewardsPopUp",
            [injector, payouts = std::move(payouts)](Engine::Runtime& runtime,
                                                     Engine::GameObject* holder) -> Engine::GameObject&
            { return BuildRewards(runtime, holder, injector, payouts); }};
}

std::vector<Engine::Prefab> PopUpTemplates::All(Services::Injector* injector,
                                                std::vector<std::int32_t> payouts)
{
    // The payouts are needed by the last prefab alone, so they can be moved there. A braced list
    // copies its elements into the vector, which means a prefab and the builder it holds must stay
    // copyable.
    return {LevelComplete(), LevelLose(), GameComplete(),
            DailyBonus(),    Loading(),   Rewards(injector, std::move(payouts))};
}

} // namespace UISystem
