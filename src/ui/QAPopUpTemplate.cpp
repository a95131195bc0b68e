/*
 * Builds the object tree of the test level picker and hands it out as a prefab whose build
 * function is Build. Plate makes the tinted, rounded images that Switch, LevelField and Idle are
 * composed of, while Caption and LocalizeLabel bind texts to translation keys. The lower area is
 * laid out twice at the same places: once as a faded picture without function, once as live
 * controls above it. The popup component receives references to the live controls, so it is added
 * after they have been made, and its animation settings are filled in last.
 */
#include "ui/QAPopUpTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/TextLocalizer.h"
#include "ui/PresenterLayout.h"
#include "ui/QAPopUp.h"

namespace UISystem
{

namespace
{

using Engine::Color;
using Engine::Vector2;
using Layout = PresenterLayout;

constexpr Color kTrackOff = Color::Rgb(196, 190, 208);
constexpr Color kRevealed = Color::Rgb(236, 230, 222);
constexpr Vector2 kTrackSize{180.0f, 96.0f};

// Adds a plain coloured image under the parent. Pass false for takesTouches on decoration, so that
// a press goes through to the control it lies on.
Engine::Image& Plate(Engine::RectTransform& parent, std::string name, Vector2 size, Vector2 position,
                     Color color, bool takesTouches)
{
    auto& image =
        Layout::Box(parent, std::move(name), size, position).gameObject().AddComponent<Engine::Image>();
    image.SetColor(color);
    // Half the height rounds the short sides completely: a 180 by 96 track gets radius 48 and
    // becomes a pill, an 80 by 80 knob gets 40 and becomes a circle. Callers that want other
    // corners set the radius again afterwards.
    image.SetCornerRadius(size.y * 0.5f);
    image.SetRaycastTarget(takesTouches);
    return image;
}

/** a track with a knob: green with the knob on the right while on, grey with it on the left while off */
Engine::Toggle& Switch(Engine::RectTransform& parent, std::string name, Vector2 position)
{
    Engine::RectTransform& track =
        Plate(parent, std::move(name), kTrackSize, position, kTrackOff, true).rectTransform();
    // The knob is 96 - 16 = 80 across, which leaves 8 above and below it.
    const float knob = kTrackSize.y - 16.0f;
    // Half the difference of the sides is (180 - 96) / 2 = 42. The knob's outer edge then lies at
    // 42 + 40 = 82 of the track's half width of 90, so the gap at the end is also 8.
    const float knobX = (kTrackSize.x - kTrackSize.y) * 0.5f;
    // Both state plates cover the whole track and ignore touches; the track itself takes them, and
    // it is the object that carries the toggle.
    Engine::RectTransform& on =
        Plate(track, "On", kTrackSize, {0.0f, 0.0f}, Layout::kButtonColor, false).rectTransform();
    Plate(on, "Knob", {knob, knob}, {knobX, 0.0f}, Color::White(), false);
    Engine::RectTransform& off =
        Plate(track, "Off", kTrackSize, {0.0f, 0.0f}, kTrackOff, false).rectTransform();
    Plate(off, "Knob", {knob, knob}, {-knobX, 0.0f}, Color::White(), false);
    auto& toggle = track.gameObject().AddComponent<Engine::Toggle>();
    toggle.SetGraphic(&on.gameObject());
    toggle.SetOffGraphic(&off.gameObject());
    // Starts switched off once both graphics are known, without telling any listener of a change.
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

/** the label of a button made by MakeButton shows the key's text */
void LocalizeLabel(Engine::Button& button, std::string key)
{
    // Relies on the child being named "Label". If that child or its text is absent, the button is
    // left as it was.
    if (Engine::GameObject* label = button.gameObject().Find("Label"))
    {
        if (Engine::Text* text = label->GetComponent<Engine::Text>())
        {
            Localization::TextLocalizer::Attach(*text, std::move(key));
        }
    }
}

/** a caption showing the key's text */
Engine::Text& Caption(Engine::RectTransform& parent, std::string name, std::string key, Vector2 position)
{
    Engine::Text& caption = Localization::TextLocalizer::Attach(
        Layout::Label(parent, std::move(name), "", 56.0f, Layout::kTitleColor, {420.0f, 96.0f}, position),
        std::move(key));
    // The text starts at the left edge of its 420 wide box, so captions centred at the same x line
    // up whatever the length of the translation: at x = -130 they begin at -130 - 210 = -340.
    caption.SetAlignment(Engine::TextAlignment::Left);
    return caption;
}

// A white box that takes the touches, with the typed text in a child label 15 narrower on each
// side. The field begins with the text "1".
Engine::InputField& LevelField(Engine::RectTransform& parent, Vector2 position)
{
    Engine::Image& box = Plate(parent, "LevelInputField", {260.0f, 110.0f}, position, Color::White(), true);
    // Replaces the pill radius of 55 that Plate derived from the height.
    box.SetCornerRadius(24.0f);
    Engine::Text& label =
        Layout::Label(box.rectTransform(), "Text", "", 64.0f, Layout::kTitleColor, {230.0f, 110.0f}, {});
    auto& field = box.gameObject().AddComponent<Engine::InputField>();
    field.SetTextComponent(&label);
    field.SetText("1");
    return field;
}

/** the controls test mode reveals, faded and taking no touches */
void Idle(Engine::RectTransform& panel)
{
    constexpr float kFade = 0.35f;
    // Positions inside this plate are offset by its own y of -20. The track at 170 therefore lands
    // at 150 in the panel, the field at 30 lands at 10 and the play plate at -170 lands at -190,
    // exactly where Build puts the live controls. Move one set and the other must follow.
    Engine::Image& idle =
        Plate(panel, "Idle", {780.0f, 560.0f}, {0.0f, -20.0f}, kRevealed.WithAlpha(0.5f), false);
    idle.SetCornerRadius(44.0f);
    Engine::RectTransform& rect = idle.rectTransform();
    Caption(rect, "IdleTwoTargetCaption", "qa_two_targets", {-130.0f, 170.0f}).SetAlpha(kFade);
    Caption(rect, "IdleLevelCaption", "qa_level", {-130.0f, 30.0f}).SetAlpha(kFade);
    Plate(rect, "IdleTrack", kTrackSize, {250.0f, 170.0f}, kTrackOff.WithAlpha(kFade), false);
    Plate(rect, "IdleField", {260.0f, 110.0f}, {210.0f, 30.0f}, Color::White().WithAlpha(0.6f), false)
        .SetCornerRadius(24.0f);
    Engine::Image& play = Plate(rect, "IdlePlay", {560.0f, 140.0f}, {0.0f, -170.0f},
                                Layout::kButtonColor.WithAlpha(kFade), false);
    play.SetSprite("button");
    // Removes the radius of 70 set by Plate and leaves the outline to the sprite.
    play.SetCornerRadius(0.0f);
    Localization::TextLocalizer::Attach(Layout::Label(play.rectTransform(), "IdlePlayLabel", "", 58.0f,
                                                      Color::White().WithAlpha(0.8f), {420.0f, 140.0f}, {}),
                                        "button_play");
}

// Creation order matters here, since later siblings are drawn over earlier ones: first the faded
// picture, then the plate that covers it, then the live controls.
Engine::GameObject& Build(Engine::Runtime& runtime, Engine::GameObject* holder)
{
    Engine::GameObject& root = Layout::Root(runtime, holder, "QAPopUp");
    Engine::Image& background = Layout::Background(root, 0.6f);
    Engine::RectTransform& base = Layout::BaseContainer(root);
    Engine::RectTransform& content = Layout::Content(base);

    Engine::RectTransform& panel = Layout::Panel(content, {860.0f, 1100.0f}, {0.0f, 0.0f}).rectTransform();
    Localization::TextLocalizer::Attach(
        Layout::Label(panel, "Title", "", 84.0f, Layout::kTitleColor, {780.0f, 120.0f}, {0.0f, 450.0f}),
        "qa_title");
    Caption(panel, "QAModeCaption", "qa_test_mode", {-130.0f, 310.0f});
    Engine::Toggle& qaMode = Switch(panel, "QAModeToggle", {250.0f, 310.0f});

    // While test mode is off the controls it reveals show faded in their places, so the panel reads as
    // waiting for the switch rather than half empty; the revealed plate covers this one.
    Idle(panel);
    // Revealed by test mode: the plate with its captions, and the controls on it, shown and hidden alike.
    Engine::Image& revealed = Plate(panel, "BG", {780.0f, 560.0f}, {0.0f, -20.0f}, kRevealed, false);
    revealed.SetCornerRadius(44.0f);
    Caption(revealed.rectTransform(), "TwoTargetCaption", "qa_two_targets", {-130.0f, 170.0f});
    Caption(revealed.rectTransform(), "LevelCaption", "qa_level", {-130.0f, 30.0f});
    // The live controls are children of the panel and not of the plate, so hiding the plate alone
    // would leave them visible. That is why the component is given each of them as well as the
    // plate.
    Engine::Toggle& twoTarget = Switch(panel, "TwoTargetToggle", {250.0f, 150.0f});
    Engine::InputField& level = LevelField(panel, {210.0f, 10.0f});
    Engine::Button& play =
        Layout::MakeButton(panel, "PlayLvlButton", "", "icon_play", {560.0f, 140.0f}, {0.0f, -190.0f});
    LocalizeLabel(play, "button_play");
    Engine::Button& close =
        Layout::MakeButton(panel, "CloseButton", "", "icon_close", {360.0f, 120.0f}, {0.0f, -440.0f});
    LocalizeLabel(close, "button_close");
    // The parts are matched by position. The two toggles share a type, as do the two buttons, so a
    // swapped pair would still compile and act on the wrong control.
    auto& popUp = root.AddComponent<QAPopUp>(
        QAPopUp::Parts{qaMode, revealed.gameObject(), twoTarget, level, play, close});
    // Puts the freshly built popup into its test mode off state, in step with the switch above,
    // which starts off.
    popUp.OnQAActive(false);

    popUp.baseContainer = &base;
    popUp.animation.animationType = AnimationType::VerticalUp;
    popUp.animation.duration = 0.4f;
    popUp.animation.ease = Engine::Ease::OutBack;
    // The content holding the panel is what moves, while the dimmed background is a separate image
    // with its own, shorter time: 0.3 against 0.4 seconds.
    popUp.animation.animatedContainer = &content;
    popUp.animation.bgImage = &background;
    popUp.animation.bgAnimationDuration = 0.3f;
    return root;
}

} // namespace

Engine::Prefab QAPopUpTemplate::Make()
{
    return {"QAPopUp", Build};
}

} // namespace UISystem
