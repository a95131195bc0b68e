/*
 * Builds the game screen as a tree of objects and joins it to a GameView. BuildGameView makes the
 * root, then the top strip, the bottom bar and the tutorial layer; their builders return
 * references to the widgets, which fill GameView::Parts, so the widgets must exist before the view
 * component. Small helpers make plates, pictures, labels and round buttons and settle which of
 * them take touches. The public methods return prefabs that do this work when they are built, and
 * the colour panel receives the target item's prefab for its own use.
 */
#include "ui/GameViewTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/SFXPlayer.h"
#include "services/TextLocalizer.h"
#include "ui/ClassicGameInfoPanel.h"
#include "ui/ColorGameInfoPanel.h"
#include "ui/ColorTargetItem.h"
#include "ui/GameView.h"
#include "ui/LockedLook.h"
#include "ui/PresenterLayout.h"
#include "ui/SettingsSubView.h"
#include "ui/ShareNotice.h"
#include "ui/TimeGameInfoPanel.h"

#include <functional>
#include <string>

namespace UISystem
{

namespace
{

using Engine::Color;
using Engine::Vector2;
using Layout = PresenterLayout;

constexpr const char* kBold = "DejaVuSans-Bold";
// Used for the small captions under the settings strip's buttons; the other labels here are bold.
constexpr const char* kRegular = "DejaVuSans";

// White at alpha 30 of 255, about 12 percent, so the background shows through the plates.
constexpr Color kGlass = Color::Rgb(255, 255, 255, 30);
constexpr Color kGlassLine = Color::Rgb(255, 255, 255, 46);
constexpr Color kCaption = Color::Rgb(214, 206, 240);
constexpr Color kSoft = Color::Rgb(255, 255, 255, 200);
constexpr Color kReplayColor = Color::Rgb(38, 166, 154);
constexpr Color kBombColor = Color::Rgb(236, 88, 64);
constexpr Color kRewardsColor = Color::Rgb(206, 84, 160);
constexpr Color kSettingsColor = Color::Rgb(96, 110, 204);
constexpr Color kSwitchOnColor = Color::Rgb(92, 184, 92);
constexpr Color kSwitchOffColor = Color::Rgb(72, 66, 98);
// Tints the icon of a switch that is off and also the lock picture on the padlock.
constexpr Color kSwitchOffIcon = Color::Rgb(150, 144, 172);
constexpr Color kShareColor = Color::Rgb(66, 133, 244);
constexpr Color kGold = Color::Rgb(255, 196, 40);

// The two areas of the screen and their centres on the canvas; children are placed relative to them.
constexpr float kTopHeight = 380.0f;    // canvas y 1540..1920
// Half of each height gives the area's centre on the canvas: 1920 - 190 = 1730 at the top and 165
// at the bottom.
constexpr float kBottomHeight = 330.0f; // canvas y 0..330

// The top strip's plates share one line for their captions and one for the bottoms of their big numbers,
// so the level, the moves or the clock and the target read as one row whatever their sizes.
constexpr float kCaptionY = 92.0f;
// This is where the box of a big number ends, so its centre is this plus half its height: a box
// 130 high is centred at -98 + 65 = -33. The small numbers beside them have boxes 70 high but add
// 46 or 49 instead of 35, which lifts them by 11 or 14 to meet the larger digits. A change of font
// size or box height needs a new offset.
constexpr float kNumberBottom = -98.0f;

// A plain rounded box of one colour. It takes no touches, so decoration does not block what lies
// under it; a caller that wants them stopped turns that on afterwards, as the settings strip does.
Engine::Image& Plate(Engine::RectTransform& parent, std::string name, Vector2 size, Vector2 position,
                     Color color, float radius)
{
    auto& image =
        Layout::Box(parent, std::move(name), size, position).gameObject().AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(false);
    return image;
}

// A sprite fitted into the box with its proportions kept. It takes no touches, so a press on a
// button's icon goes through to the round plate that carries the button.
Engine::Image& Picture(Engine::RectTransform& parent, std::string name, std::string sprite, Vector2 size,
                       Vector2 position, Color color = Color::White())
{
    auto& image =
        Layout::Box(parent, std::move(name), size, position).gameObject().AddComponent<Engine::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// A text that takes no touches. Captions pass an empty text and hand the label to a localizer with
// a key; numbers pass a starting value that the view or the panel replaces.
Engine::Text& Label(Engine::RectTransform& parent, std::string name, std::string text, const char* font,
                    float fontSize, Color color, Vector2 size, Vector2 position,
                    Engine::TextAlignment alignment = Engine::TextAlignment::Center)
{
    auto& label =
        Layout::Box(parent, std::move(name), size, position).gameObject().AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    label.SetFont(font);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

/** a round plate that takes touches, with a white icon on it */
Engine::Button& RoundButton(Engine::RectTransform& parent, std::string name, std::string icon, float diameter,
                            Vector2 position, Color color)
{
    Engine::RectTransform& rect = Layout::Box(parent, std::move(name), {diameter, diameter}, position);
    auto& plate = rect.gameObject().AddComponent<Engine::Image>();
    plate.SetSprite("circle");
    plate.SetColor(color);
    // The plate is the touch target and sits on the same object as the button component; the icon
    // on it lets touches pass.
    plate.SetRaycastTarget(true);
    // The icon takes 55 percent of the plate: 88 on a button of 160. Lockable and BuildBottom find
    // this child by the name "Icon", so the name must stay the same in all three places.
    Picture(rect, "Icon", std::move(icon), {diameter * 0.55f, diameter * 0.55f}, {0.0f, 0.0f});
    return rect.gameObject().AddComponent<Engine::Button>();
}

/** a padlock on the button's corner and the look that dims the button while a lesson keeps it from the player
 */
void Lockable(Engine::Button& button)
{
    Engine::GameObject& object = button.gameObject();
    // The button must come from RoundButton, which makes a child of this name with an Image on it;
    // both results are dereferenced.
    Engine::Image& icon = *object.Find("Icon")->GetComponent<Engine::Image>();
    const float diameter = button.rectTransform().Size().x;
    // On a button of 160 the padlock's centre is 57.6 right and up, about 81 from the middle, so
    // it sits on the rim of the radius of 80.
    Engine::RectTransform& padlock = Picture(button.rectTransform(), "Padlock", "circle", {68.0f, 68.0f},
                                             {diameter * 0.36f, diameter * 0.36f}, Color::Rgb(30, 24, 62))
                                         .rectTransform();
    Picture(padlock, "Lock", "lock", {38.0f, 38.0f}, {0.0f, 0.0f}, kSwitchOffIcon);
    // Hidden to begin with, to match a button that starts unlocked.
    padlock.gameObject().SetActive(false);
    // GameView::LockBarButtons looks for this component; on a button without it, locking merely
    // stops the touches and nothing is dimmed.
    object.AddComponent<LockedLook>(
        LockedLook::Parts{button, *object.GetComponent<Engine::Image>(), icon, padlock.gameObject()});
}

/** a small icon and an upper-case caption side by side, centred on x; the caption is the key's text */
void Caption(Engine::RectTransform& parent, const std::string& name, std::string sprite, std::string key,
             float x, float y)
{
    // The icon covers x - 104 to x - 52 and the caption's box x - 46 to x + 114, which leaves a
    // gap of 6. The text is aligned left, so it stays beside the icon whatever the length of the
    // translation.
    Picture(parent, name + "Icon", std::move(sprite), {52.0f, 52.0f}, {x - 78.0f, y}, kCaption);
    Localization::TextLocalizer::Attach(Label(parent, name + "Caption", "", kBold, 34.0f, kCaption,
                                              {160.0f, 52.0f}, {x + 34.0f, y}, Engine::TextAlignment::Left),
                                        std::move(key));
}

/** a big number with a small "/target" after it, their bottoms on one line; the panel centres the pair on x
 *  from their widths */
struct ProgressTexts
{
    Engine::Text& current;
    Engine::Text& target;
};

ProgressTexts Progress(Engine::RectTransform& parent, float x)
{
    Engine::RectTransform& pair = Layout::Box(parent, "Progress", {320.0f, 300.0f}, {x, 0.0f});
    // The right edge of this box is at -88 + 100 = 12 and the left edge of the target's box at 89
    // - 75 = 14. With the texts aligned towards each other, the two numbers meet there before the
    // panel centres them.
    Engine::Text& current = Label(pair, "CurrentTarget", "0", kBold, 96.0f, Color::White(), {200.0f, 120.0f},
                                  {-88.0f, kNumberBottom + 60.0f}, Engine::TextAlignment::BottomRight);
    current.SetShadow(true);
    Engine::Text& target = Label(pair, "Target", "/0", kBold, 50.0f, kSoft, {150.0f, 70.0f},
                                 {89.0f, kNumberBottom + 46.0f}, Engine::TextAlignment::BottomLeft);
    return {current, target};
}

// An empty area filling the info plate. The mode panels lie in the same place, so they start
// switched off and GameView::Show turns on the one that matches the game type.
Engine::RectTransform& PanelArea(Engine::RectTransform& infoArea, const char* name)
{
    Engine::GameObject& object = Engine::GameObject::Create(infoArea.runtime(), name, &infoArea.gameObject());
    object.rectTransform().Stretch();
    object.SetActive(false);
    return object.rectTransform();
}

// Two halves around a divider at 0: the moves at -165 and the target at 165.
AbstractGameInfoPanel& BuildClassicPanel(Engine::RectTransform& infoArea)
{
    Engine::RectTransform& area = PanelArea(infoArea, "ClassicGameInfoPanel");
    Caption(area, "Moves", "moves", "moves_caption", -165.0f, kCaptionY);
    Engine::Text& moves = Label(area, "Moves", "0", kBold, 100.0f, Color::White(), {260.0f, 130.0f},
                                {-165.0f, kNumberBottom + 65.0f}, Engine::TextAlignment::Bottom);
    moves.SetShadow(true);
    Plate(area, "Divider", {4.0f, 200.0f}, {0.0f, 0.0f}, kGlassLine, 2.0f);
    Caption(area, "Goal", "target", "target_caption", 165.0f, kCaptionY);
    const ProgressTexts progress = Progress(area, 165.0f);
    // The component is added last because its parts are references to the widgets made above. The
    // same order holds for the other panels.
    return area.gameObject().AddComponent<ClassicGameInfoPanel>(
        ClassicGameInfoPanel::Parts{moves, progress.current, progress.target});
}

// Laid out like the classic panel, with a clock in place of the moves. The clock's text starts
// empty and is left for the panel to write.
AbstractGameInfoPanel& BuildTimePanel(Engine::RectTransform& infoArea)
{
    Engine::RectTransform& area = PanelArea(infoArea, "TimeGameInfoPanel");
    Caption(area, "Time", "clock", "time_caption", -165.0f, kCaptionY);
    Engine::Text& timer = Label(area, "Timer", "", kBold, 92.0f, Color::White(), {300.0f, 130.0f},
                                {-165.0f, kNumberBottom + 65.0f}, Engine::TextAlignment::Bottom);
    timer.SetShadow(true);
    Plate(area, "Divider", {4.0f, 200.0f}, {0.0f, 0.0f}, kGlassLine, 2.0f);
    Caption(area, "Goal", "target", "target_caption", 165.0f, kCaptionY);
    const ProgressTexts progress = Progress(area, 165.0f);
    return area.gameObject().AddComponent<TimeGameInfoPanel>(
        TimeGameInfoPanel::Parts{timer, progress.current, progress.target});
}

AbstractGameInfoPanel& BuildColorPanel(Engine::RectTransform& infoArea,
                                       std::vector<Model::BallConfig> configs, Gameplay::BallSymbols* symbols)
{
    Engine::RectTransform& area = PanelArea(infoArea, "ColorGameInfoPanel");
    Caption(area, "Moves", "moves", "moves_caption", -215.0f, kCaptionY);
    Engine::Text& moves = Label(area, "Moves", "0", kBold, 100.0f, Color::White(), {220.0f, 130.0f},
                                {-215.0f, kNumberBottom + 65.0f}, Engine::TextAlignment::Bottom);
    moves.SetShadow(true);
    // The divider stands left of the middle, which leaves 340 + 95 = 435 of the plate's 680 for
    // the row of colour targets.
    Plate(area, "Divider", {4.0f, 200.0f}, {-95.0f, 0.0f}, kGlassLine, 2.0f);
    Caption(area, "Goal", "target", "collect_caption", 118.0f, kCaptionY);
    Engine::RectTransform& items = Layout::Box(area, "TargetItems", {440.0f, 170.0f}, {112.0f, -30.0f});
    auto& panel = area.gameObject().AddComponent<ColorGameInfoPanel>(ColorGameInfoPanel::Parts{moves, items});
    panel.targetItemPrefab = GameViewTemplate::ColorTargetItemTemplate();
    // The list arrives by value: BuildTop passes it from a const record, so it is copied there and
    // moved here. Screens built from the same prefab therefore do not share one list.
    panel.ballsConfigs = std::move(configs);
    // Equal to the width of the item built in BuildColorTargetItem, so items stand edge to edge.
    // Five of them take 5 * 88 = 440, the full width of the box; a change here should be made in
    // both places.
    panel.itemSpacing = 88.0f;
    panel.symbols = symbols;
    return panel;
}

struct TopParts
{
    Engine::GameObject& topPanel;
    Engine::Text& currentLevel;
    Engine::Text& levelsCount;
    std::vector<std::reference_wrapper<AbstractGameInfoPanel>> panels;
};

TopParts BuildTop(Engine::RectTransform& base, const GameViewTemplate::References& references)
{
    Engine::GameObject& top = Engine::GameObject::Create(base.runtime(), "TopPanel", &base.gameObject());
    Engine::RectTransform& rect = top.rectTransform();
    // Anchored to both ends of the upper edge, with the pivot on that edge: a width delta of 0
    // makes the strip as wide as the base, and it hangs down by kTopHeight at whatever screen
    // height.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, kTopHeight});
    rect.SetAnchoredPosition({0.0f, 0.0f});

    // Centred at canvas (540, 1730): level x 40..340, info x 360..1040, both y 1580..1880. The screen centres
    // the level and the number of levels on the pill from their widths.
    Engine::RectTransform& level =
        Plate(rect, "LevelPill", {300.0f, 300.0f}, {-350.0f, 0.0f}, kGlass, 44.0f).rectTransform();
    Localization::TextLocalizer::Attach(
        Label(level, "LevelCaption", "", kBold, 40.0f, kCaption, {280.0f, 56.0f}, {0.0f, kCaptionY}),
        "level_caption");
    // Built like the progress pair: this box ends at -70 + 100 = 30 and the number of levels
    // begins at 92 - 60 = 32. Both texts are placeholders until GameView::Show writes the level.
    Engine::Text& currentLevel =
        Label(level, "CurrentLevel", "1", kBold, 110.0f, Color::White(), {200.0f, 140.0f},
              {-70.0f, kNumberBottom + 70.0f}, Engine::TextAlignment::BottomRight);
    currentLevel.SetShadow(true);
    Engine::Text& levelsCount = Label(level, "LevelsCount", "/1", kBold, 52.0f, kSoft, {120.0f, 70.0f},
                                      {92.0f, kNumberBottom + 49.0f}, Engine::TextAlignment::BottomLeft);

    Engine::RectTransform& info =
        Plate(rect, "InfoPanel", {680.0f, 300.0f}, {160.0f, 0.0f}, kGlass, 44.0f).rectTransform();
    AbstractGameInfoPanel& classic = BuildClassicPanel(info);
    AbstractGameInfoPanel& timed = BuildTimePanel(info);
    AbstractGameInfoPanel& colour = BuildColorPanel(info, references.ballsConfigs, references.symbols);
    // The three panels exist from the start, whatever the mode. GameView::Show takes the first one
    // whose game type matches, so two panels of one type would leave the later one unused.
    return {top, currentLevel, levelsCount, {classic, timed, colour}};
}

// The values are the sprite, the icon's tint, the plate's tint and whether the slash is shown.
SettingsSubView::SwitchLook OnLook(const char* sprite)
{
    return {sprite, Color::White(), kSwitchOnColor, false};
}

// The sprite is the same as in the on look; the grey icon, the dark plate and the slash tell the
// states apart, so the difference does not rest on colour alone.
SettingsSubView::SwitchLook OffLook(const char* sprite)
{
    return {sprite, kSwitchOffIcon, kSwitchOffColor, true};
}

// The strip's five buttons, side by side around its centre.
constexpr float kSwitchSize = 126.0f;
// Buttons of 126 at steps of 150 leave gaps of 24. The centres run from -300 to 300 and the outer
// edges to 363 on each side, inside the strip's half width of 385. A sixth button would need a
// wider strip.
constexpr float kSwitchSpacing = 150.0f;

/** a switch of the strip: a round button, a slash shown while off, a caption under it (the key's text) */
Engine::Button& Switch(Engine::RectTransform& strip, const char* name, const char* icon,
                       const char* captionKey, float x)
{
    // Raised by 22 to make room for the caption: the button ends at 22 - 63 = -41, and the
    // caption's box begins at -88 + 22 = -66.
    Engine::Button& button = RoundButton(strip, name, icon, kSwitchSize, {x, 22.0f}, kSwitchOnColor);
    // About 105 long on a button of 126, so the turned bar stays inside the circle. As a child of
    // the button it moves with it.
    Engine::Image& slash = Plate(button.rectTransform(), "Slash", {kSwitchSize * 0.83f, 13.0f}, {0.0f, 0.0f},
                                 Color::Rgb(255, 104, 104), 6.0f);
    slash.rectTransform().SetLocalRotation(-45.0f);
    slash.gameObject().SetActive(false);
    Localization::TextLocalizer::Attach(Label(strip, std::string(name) + "Caption", "", kRegular, 30.0f,
                                              kCaption, {kSwitchSpacing, 44.0f}, {x, -88.0f}),
                                        captionKey);
    return button;
}

// The return in BuildBottom fills these by position. Three neighbours are buttons of the same
// type, so a changed order would still compile and connect the wrong ones.
struct BottomParts
{
    Engine::GameObject& settingsPanel;
    Engine::Button& replayButton;
    Engine::Button& bombButton;
    Engine::Button& rewardsButton;
    Engine::Animator& bombAnimator;
    Engine::RectTransform& bombIcon;
    Engine::Image& bombGlow;
    Engine::Text& bombCount;
    SettingsSubView& settings;
};

BottomParts BuildBottom(Engine::RectTransform& base, const GameViewTemplate::References& references)
{
    Engine::GameObject& bottom =
        Engine::GameObject::Create(base.runtime(), "BottomPanel", &base.gameObject());
    Engine::RectTransform& rect = bottom.rectTransform();
    // The mirror of the top strip: anchored along the lower edge with the pivot on it, as wide as
    // the base and growing upwards.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, kBottomHeight});
    rect.SetAnchoredPosition({0.0f, 0.0f});

    // Centred at canvas (540, 165): the bar covers x 40..1040, y 30..300.
    Plate(rect, "Bar", {1000.0f, 270.0f}, {0.0f, 0.0f}, kGlass, 60.0f);
    Engine::Button& replay =
        RoundButton(rect, "ReplayButton", "icon_replay", 160.0f, {-380.0f, 0.0f}, kReplayColor);

    // The box gives the glow and the button a common centre. The glow of 290 is made first, behind
    // the button of 206, and so shows as a ring around it.
    Engine::RectTransform& bomb = Layout::Box(rect, "Bomb", {300.0f, 300.0f}, {-120.0f, 0.0f});
    Engine::Image& glow =
        Picture(bomb, "Glow", "ball_glow", {290.0f, 290.0f}, {0.0f, 0.0f}, Color::Rgb(255, 168, 64));
    // Invisible until the bomb is armed. GameView::Update changes the alpha alone, so the orange
    // set above stays.
    glow.SetAlpha(0.0f);
    Engine::Button& bombButton = RoundButton(bomb, "BombButton", "bomb", 206.0f, {0.0f, 0.0f}, kBombColor);
    Engine::GameObject& bombIcon = *bombButton.gameObject().Find("Icon");
    // Larger than the usual 55 percent, which would be about 113 here. This is the picture that
    // GameView::Update scales while the bomb is armed.
    bombIcon.rectTransform().SetSizeDelta({150.0f, 150.0f});
    // Holds the "BombActivation" parameter that GameView sets in UseBomb and BombUsed and reads in
    // Update; the pulse itself is drawn by the view.
    auto& animator = bombButton.gameObject().AddComponent<Engine::Animator>();
    Engine::RectTransform& badge =
        Picture(bombButton.rectTransform(), "CountBadge", "circle", {84.0f, 84.0f}, {74.0f, 74.0f}, kGold)
            .rectTransform();
    // This brown is the colour GameView::SetBombButtonReacts puts aside when it greys the count
    // and brings back afterwards.
    Engine::Text& bombCount =
        Label(badge, "Count", "0", kBold, 42.0f, Color::Rgb(72, 44, 16), {84.0f, 84.0f}, {0.0f, 0.0f});

    Engine::Button& rewards =
        RoundButton(rect, "RewardsButton", "icon_rewards", 160.0f, {140.0f, 0.0f}, kRewardsColor);
    // The rewards and settings buttons are the two that GameView::LockBarButtons goes through, so
    // these two get the locked look.
    Lockable(rewards);

    // A child of the bottom panel, made after the bar's own buttons and stretched over the same
    // area, so the strip in it can cover them.
    Engine::GameObject& settingsArea = Engine::GameObject::Create(base.runtime(), "SettingsPanel", &bottom);
    settingsArea.rectTransform().Stretch();
    Engine::RectTransform& area = settingsArea.rectTransform();
    // A small box without a picture, at the same point as the settings button; it gives
    // SettingsSubView a position.
    Engine::RectTransform& settingsPosition =
        Layout::Box(area, "SettingsPosition", {10.0f, 10.0f}, {380.0f, 0.0f});
    Engine::Button& settingsButton =
        RoundButton(area, "SettingsButton", "icon_settings", 160.0f, {380.0f, 0.0f}, kSettingsColor);
    Lockable(settingsButton);

    // The strip unfolds leftwards from beside the settings button over the bar, x 60..830; opaque, so
    // nothing of the bar under it shows through.
    Engine::Image& stripPlate =
        Plate(area, "SettingsStrip", {770.0f, 244.0f}, {290.0f, 0.0f}, Color::Rgb(30, 24, 62, 255), 56.0f);
    stripPlate.SetRaycastTarget(true); // the bar's buttons under it must not take touches meant for it
    Engine::RectTransform& strip = stripPlate.rectTransform();
    // With the pivot moved from the centre to the right edge, 290 becomes the place of that edge:
    // 540 + 290 = 830 on the canvas, and 830 - 770 = 60 on the left. Without this line the strip
    // would be centred at 830 and run off the screen.
    strip.SetPivot({1.0f, 0.5f});
    Engine::Button& music =
        Switch(strip, "MusicButton", "icon_music", "settings_music", -2.0f * kSwitchSpacing);
    Engine::Button& sounds = Switch(strip, "SoundsButton", "icon_sound", "settings_sounds", -kSwitchSpacing);
    Engine::Button& notifications =
        Switch(strip, "NotificationsButton", "icon_notifications", "settings_notifications", 0.0f);
    Engine::Button& symbols =
        Switch(strip, "SymbolsButton", "icon_symbols", "settings_symbols", kSwitchSpacing);
    // Share is an action without an on and an off state, so it is not made by Switch and has no
    // slash. It repeats that method's size, height and caption place by hand; a change there has
    // to be made here too.
    Engine::Button& share = RoundButton(strip, "ShareButton", "icon_share", kSwitchSize,
                                        {2.0f * kSwitchSpacing, 22.0f}, kShareColor);
    Localization::TextLocalizer::Attach(Label(strip, "ShareButtonCaption", "", kRegular, 30.0f, kCaption,
                                              {kSwitchSpacing, 44.0f}, {2.0f * kSwitchSpacing, -88.0f}),
                                        "settings_share");
    // Closed at the start; the settings view opens it, and a lock of the bar closes it again.
    strip.gameObject().SetActive(false);

    // Just above the bar; it lies over the board's edge but never takes a touch.
    Engine::Image& pill =
        Plate(rect, "ShareNotice", {380.0f, 92.0f}, {0.0f, 262.0f}, Color::Rgb(20, 16, 42, 0), 46.0f);
    // The pill and its label are both made with alpha 0, so switching the object on shows nothing
    // until their alpha is raised. The component gets both because they are tinted separately. At
    // 165 + 262 = 427 on the canvas, the pill covers y 381 to 473.
    auto& notice = pill.gameObject().AddComponent<ShareNotice>();
    notice.background = &pill;
    notice.label = &Localization::TextLocalizer::Attach(Label(pill.rectTransform(), "Label", "", kBold, 40.0f,
                                                              Color::White().WithAlpha(0.0f), {360.0f, 92.0f},
                                                              {0.0f, 0.0f}),
                                                        "share_notice");
    pill.gameObject().SetActive(false);

    // The parts are filled by position. The settings button is given twice, so one button fills
    // both of those places, and the four switches and share follow in the order of the strip.
    auto& settings = settingsArea.AddComponent<SettingsSubView>(SettingsSubView::Parts{
        settingsPosition, settingsButton, settingsButton, strip.gameObject(), music, sounds, notifications,
        symbols, share, notice, references.symbols, references.sfxPlayer});
    settings.m_MusicOnSprite = OnLook("icon_music");
    settings.m_MusicOffSprite = OffLook("icon_music");
    settings.m_SoundsOnSprite = OnLook("icon_sound");
    settings.m_SoundsOffSprite = OffLook("icon_sound");
    settings.m_NotificationsOnSprite = OnLook("icon_notifications");
    settings.m_NotificationsOffSprite = OffLook("icon_notifications");
    settings.m_SymbolsOnSprite = OnLook("icon_symbols");
    settings.m_SymbolsOffSprite = OffLook("icon_symbols");
    // The order follows the fields of BottomParts.
    return {settingsArea, replay,    bombButton, rewards, animator, bombIcon.rectTransform(),
            glow,         bombCount, settings};
}

struct TutorialParts
{
    Engine::Image& panel;
    Engine::GameObject& hand;
    Engine::Text& text;
};

// Makes the instruction and the hand as children of the base, not of the top strip, because
// GameView hides that strip while a step is shown. The panel's centre is 960 - 190 = 770 above the
// middle of the base, which is canvas y 1730, the same as the strip's.
TutorialParts BuildTutorial(Engine::RectTransform& base)
{
    // The instruction takes the top strip's place while that strip is hidden; the tint is the step's colour.
    Engine::Image& panel = Plate(base, "TutorialPanel", {980.0f, 250.0f}, {0.0f, 960.0f - kTopHeight / 2.0f},
                                 Color::White(), 56.0f);
    // Black at 18 percent over the tint, so white text stands out on a light step colour too: a
    // full channel of 255 comes down to about 209.
    Plate(panel.rectTransform(), "Shade", {980.0f, 250.0f}, {0.0f, 0.0f}, Color::Black().WithAlpha(0.18f),
          56.0f);

    Engine::Text& text = Label(panel.rectTransform(), "TutorialText", "", kBold, 60.0f, Color::White(),
                               {900.0f, 210.0f}, {0.0f, 0.0f});
    text.SetShadow(true);
    // The text and its panel are switched off separately, so both have to be switched on to show
    // an instruction; GameView does so in OnShowTutorial.
    text.gameObject().SetActive(false);
    panel.gameObject().SetActive(false);

    // The pivot sits on the fingertip, so the hand is placed by where it points.
    Engine::Image& hand = Picture(base, "TutorialHand", "hand", {200.0f, 200.0f}, {0.0f, 0.0f});
    // On the picture of 200 this is 82 from the left and 190 from the bottom, 10 under the upper
    // edge. Another hand picture needs its own values, or the hand points beside its target.
    hand.rectTransform().SetPivot({0.41f, 0.95f});
    // The hand takes no touches, as Picture leaves it, so the ball or the bomb button under it can
    // still be pressed. It also does not block the raycast that GameView::OnBombKey makes.
    hand.gameObject().SetActive(false);
    return {panel, hand.gameObject(), text};
}

Engine::GameObject& BuildGameView(Engine::Runtime& runtime, Engine::GameObject* holder,
                                  const GameViewTemplate::References& references)
{
    Engine::GameObject& root = PresenterLayout::Root(runtime, holder, "GameView");
    Engine::RectTransform& base = PresenterLayout::BaseContainer(root);
    // Not const like the two below, because its list of panels is moved into the view's parts.
    TopParts top = BuildTop(base, references);
    const BottomParts bottom = BuildBottom(base, references);
    const TutorialParts tutorial = BuildTutorial(base);
    // Without a sound player (the template's own tests) an armed bomb is silent.
    Services::SFXConfig* bombSound = references.sfxPlayer != nullptr
                                         ? references.sfxPlayer->FindConfig(Services::SoundType::BombTicks)
                                         : nullptr;
    // Filled by position in the order of GameView::Parts. Several neighbours share a type, such as
    // the three buttons and the two level texts, so a swap would compile and go unnoticed. The
    // view keeps these references, so the widgets have to live as long as it does.
    auto& view = root.AddComponent<GameView>(
        GameView::Parts{top.topPanel, bottom.settingsPanel, bottom.replayButton, bottom.bombButton,
                        bottom.rewardsButton, bottom.bombAnimator, bottom.bombIcon, bottom.bombGlow,
                        bottom.bombCount, top.currentLevel, top.levelsCount, std::move(top.panels),
                        tutorial.panel, tutorial.hand, tutorial.text, bottom.settings, bombSound});
    view.baseContainer = &base;
    view.animation.animationType = AnimationType::None;
    return root;
}

// Builds one colour target, 88 by 160: the ball above, and below it the count that is still to
// show or the tick. These two share the place at -44, so the tick starts hidden and the count
// visible.
Engine::GameObject& BuildColorTargetItem(Engine::Runtime& runtime, Engine::GameObject* holder)
{
    Engine::GameObject& root = Engine::GameObject::Create(runtime, "ColorTargetItem", holder);
    root.rectTransform().SetCentered({88.0f, 160.0f});
    Engine::Image& ball = Picture(root.rectTransform(), "Ball", "ball", {72.0f, 72.0f}, {0.0f, 26.0f});
    // Half the ball's width and a child of it, so the symbol stays centred on the ball. It starts
    // hidden.
    Engine::Image& symbol = Picture(ball.rectTransform(), "Symbol", "", {36.0f, 36.0f}, {0.0f, 0.0f});
    symbol.gameObject().SetActive(false);
    Engine::Image& tick =
        Picture(root.rectTransform(), "Tick", "icon_tick", {52.0f, 52.0f}, {0.0f, -44.0f}, kSwitchOnColor);
    tick.gameObject().SetActive(false);
    Engine::Text& count = Label(root.rectTransform(), "Count", "0", kBold, 44.0f, Color::White(),
                                {88.0f, 56.0f}, {0.0f, -44.0f});
    count.SetShadow(true);
    root.AddComponent<ColorTargetItem>(ColorTargetItem::Parts{ball, count, symbol, tick});
    return root;
}

} // namespace

// The record is moved into the prefab's function and read there as const, so one prefab can build
// several screens. The ball configs are held by value, but the symbols and the sound player are
// pointers and must outlive the prefab and the screens built from it.
Engine::Prefab GameViewTemplate::Make(References references)
{
    return {"GameView",
            [references = std::move(references)](Engine::Runtime& runtime,
                                                 Engine::GameObject* holder) -> Engine::GameObject&
            { return BuildGameView(runtime, holder, references); }};
}

Engine::Prefab GameViewTemplate::ColorTargetItemTemplate()
{
    // The builder needs no outside data, so the plain function serves and nothing is captured.
    return {"ColorTargetItem", BuildColorTargetItem};
}

} // namespace UISystem
