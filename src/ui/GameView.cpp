/*
 * Drives the screen around the board from a copied record. Awake wires the buttons once, Show
 * fills the texts and picks the info panel by game type, and later calls refresh that panel. A
 * tutorial step is held as a copy: showing it swaps the top strip for the instruction and locks
 * buttons, a delayed call places the hand, and completing the step undoes this. The armed bomb is
 * a flag mirrored into an animator parameter, from which Update draws the pulse.
 */
#include "ui/GameView.h"

#include "board/GridManager.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"
#include "services/SFXConfig.h"
#include "ui/AbstractGameInfoPanel.h"
#include "ui/LockedLook.h"
#include "ui/SettingsSubView.h"
#include "ui/TextPair.h"
#include "ui/TimeGameInfoPanel.h"
#include "ui/TutorialTexts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace UISystem
{

namespace
{

// Grey for the bomb count while the bomb button does not react; the colour it replaces waits in
// _bombTextColor.
constexpr Engine::Color kBombTextOff{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace

GameView::GameView(Engine::GameObject& gameObject, Parts parts)
    : BasePresenter(gameObject), _parts(std::move(parts))
{
}

int GameView::BombActivation()
{
    // Hashed at the first call and kept, since Update asks for the id every frame.
    static const int id = Engine::Animator::StringToHash("BombActivation");
    return id;
}

void GameView::Awake()
{
    // A second wiring would add second handlers, and one press of replay would then call OnReplay
    // twice.
    if (_wired)
    {
        return;
    }
    _wired = true;
    if (Localization::LocalizationManager* languages = Localization::LocalizationManager::Instance())
    {
        // The shown step is looked up again in the new language. This also replaces a hint set by
        // ShowTutorialHint with the step's own text.
        _languageChanged = languages->OnLanguageChanged.Subscribe(
            [this]
            {
                if (_tutorial.has_value())
                {
                    _parts.m_TutorialText.SetText(Localization::TutorialTexts::Text(
                        _tutorial->LocalizationKey(), _tutorial->BallsType));
                }
            });
    }
    _parts.m_BombButton.onClick.Subscribe([this] { OnBombButton(); });
    // The handlers read _data at press time, so a later Show changes what a press calls without
    // any rewiring. Before the first record they do nothing.
    _parts.m_ReplayButton.onClick.Subscribe(
        [this]
        {
            if (_data.has_value() && _data->OnReplay && _data->ReceiverLives())
            {
                _data->OnReplay();
            }
        });
    _parts.m_ShowRewardsButton.onClick.Subscribe(
        [this]
        {
            if (_data.has_value() && _data->OnOpenRewards && _data->ReceiverLives())
            {
                _data->OnOpenRewards();
            }
        });
}

void GameView::Inject() {}

void GameView::Setup(PresentController& controller)
{
    BasePresenter::Setup(controller);
    _parts.m_SettingsView.Setup();
}

void GameView::Show(const CustomPresenterData* data, std::function<void()> onOpened)
{
    // A new level starts without the last level's lesson; its own is shown after this.
    _lessonHoldsButtons = false;
    // The hold was dropped just above, so finishing the old step here also unlocks the bar.
    if (_tutorial.has_value())
    {
        OnTutorialStepCompleted(*_tutorial);
    }
    // Needed as well when no step was shown: a lesson may have held the buttons between two steps.
    LockBarButtons(false);
    if (const auto* viewData = dynamic_cast<const GameViewData*>(data))
    {
        _data = *viewData;
        // The strip gets a bare function without the receiver token, so the check that the
        // receiver lives is wrapped into it here.
        _parts.m_SettingsView.SetRecord(_data->record, _data->Guarded(_data->OnShare));
    }
    // Works from the stored copy, not the argument, so a record of another type redraws the last
    // level. Level 7 of 60 gives "7" and "/60"; both texts are set before the pair is centred
    // because its place depends on their widths.
    if (_data.has_value())
    {
        _parts.m_CurrentLvlText.SetText(std::to_string(_data->currentLevel));
        _parts.m_LevelsCountText.SetText("/" + std::to_string(_data->levelsCount));
        TextPair::Center(_parts.m_CurrentLvlText, _parts.m_LevelsCountText);
    }
    for (AbstractGameInfoPanel& panel : _parts.gameInfoPanels)
    {
        panel.gameObject().SetActive(false);
    }
    // Cleared before the search: with no record or no match, UpdateLevelInfo and UpdateGameTimer
    // then do nothing instead of refreshing a hidden panel of the previous level.
    currentGameInfoPanel = nullptr;
    if (_data.has_value() && _data->gameData != nullptr)
    {
        const Model::GameType type = _data->gameData->gameType;
        for (AbstractGameInfoPanel& panel : _parts.gameInfoPanels)
        {
            if (panel.GameType() == type)
            {
                currentGameInfoPanel = &panel;
                break;
            }
        }
        if (currentGameInfoPanel != nullptr)
        {
            // The panel gets the new level's record before it is switched on, so it does not
            // appear with the old one.
            currentGameInfoPanel->Setup(_data->gameData);
            currentGameInfoPanel->gameObject().SetActive(true);
        }
        else
        {
            Engine::Log::Error(kNoPanelError, Model::GameTypeName(type));
        }
    }
    BasePresenter::Show(data, std::move(onOpened));
}

void GameView::UpdateBombs(std::int32_t amount)
{
    _parts.m_BombButtonText.SetText(std::to_string(amount));
}

void GameView::UpdateLevelInfo()
{
    if (currentGameInfoPanel != nullptr)
    {
        currentGameInfoPanel->UpdateInfo();
    }
}

void GameView::UpdateGameTimer(float /*time*/)
{
    // The cast gives null both when there is no current panel and when the current one is of
    // another kind.
    if (auto* timePanel = dynamic_cast<TimeGameInfoPanel*>(currentGameInfoPanel))
    {
        timePanel->UpdateGameTimer();
    }
}

void GameView::UseBomb()
{
    // A toggle: with bombs left, a second press of the button disarms the bomb.
    isBombActivated = !isBombActivated;
    _parts.m_BombAnimator.SetBool(BombActivation(), isBombActivated);
    ShowBombSound(isBombActivated);
}

void GameView::BombUsed()
{
    isBombActivated = false;
    _parts.m_BombAnimator.SetBool(BombActivation(), false);
    ShowBombSound(false);
}

void GameView::OnBombButton()
{
    Engine::Log::Info("m_BombButton_click");
    // The callbacks reach the controller, which may have gone before the screen.
    if (!_data.has_value() || !_data->ReceiverLives())
    {
        return;
    }
    if (_data->OnUseBomb)
    {
        _data->OnUseBomb();
    }
    if (!_data->BombsCount)
    {
        return;
    }
    // Read after OnUseBomb, so a change made by that callback counts. With none left, the armed
    // flag stays as it was.
    const std::int32_t bombCount = _data->BombsCount();
    Engine::Log::Info("bombCount = {0}", bombCount);
    if (bombCount > 0)
    {
        UseBomb();
    }
}

void GameView::OnBombKey()
{
    Engine::Button& bomb = _parts.m_BombButton;
    if (!bomb.isActiveAndEnabled() || !bomb.interactable())
    {
        return;
    }
    // The key reaches the button only where a finger on its middle would: a popup over it takes the touch.
    Engine::Vector2 corners[4];
    bomb.rectTransform().GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their average is the centre: (100, 40) and (300, 240) give
    // (200, 140).
    const Engine::Vector2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    // The walk up the parents also accepts a hit on a child of the button. A hit elsewhere runs
    // out of parents and presses nothing.
    for (Engine::GameObject* hit = runtime().eventSystem().Raycast(runtime().scene(), middle); hit != nullptr;
         hit = hit->parent())
    {
        if (hit == &bomb.gameObject())
        {
            bomb.Click();
            return;
        }
    }
}

void GameView::Update()
{
    if (runtime().input().GetKeyDown(Engine::Key::B))
    {
        OnBombKey();
    }
    const bool armed = _parts.m_BombAnimator.GetBool(BombActivation());
    const double now = runtime().time().time();
    // The pulse clock starts on the first frame seen armed, so each arming begins at pulse 0 and
    // not in the middle of a beat.
    if (armed && !_drawnArmed)
    {
        _armedSince = now;
    }
    _drawnArmed = armed;
    float pulse = 0.0f;
    if (armed)
    {
        const double phase = (now - _armedSince) / kArmedPulsePeriod;
        // A cosine turned into a smooth 0 to 1 to 0 wave. With the 0.6 s period, 0.15 s gives 0.5,
        // 0.3 s gives 1 and 0.6 s is back at 0.
        pulse = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase));
    }
    const float scale = 1.0f + kArmedPulseScale * pulse;
    _parts.m_BombIcon.SetLocalScale({scale, scale});
    // Armed, the glow runs from 0.45 to 1.0 while the icon grows to 1.08. Disarmed, alpha 0 and
    // scale 1 are written here too, so disarming needs no reset of its own.
    _parts.m_BombGlow.SetAlpha(armed ? 0.45f + 0.55f * pulse : 0.0f);
    if (armed)
    {
        runtime().RequestFrame(); // the pulse is driven from here, frame by frame
    }
}

void GameView::OnShowTutorial(const Model::Tutorial& tutorial, const Managers::GridManager* gridManager)
{
    // The old step is undone before the key is checked, so a step without a text still clears the
    // one on screen.
    if (_tutorial.has_value())
    {
        OnTutorialStepCompleted(*_tutorial);
    }
    if (tutorial.LocalizationKey().empty())
    {
        return;
    }
    _tutorial = tutorial;
    _parts.m_TutorialPanel.SetColor(tutorial.BallsColor);
    _parts.m_TutorialPanel.gameObject().SetActive(true);
    _parts.m_TutorialText.SetText(
        Localization::TutorialTexts::Text(tutorial.LocalizationKey(), tutorial.BallsType));
    _parts.m_TutorialText.gameObject().SetActive(true);
    _parts.m_TopPanel.SetActive(false);
    LockBarButtons(true);
    // Off until the hand appears; ShowTutorialHand turns it on again for the steps that need a
    // bomb press. In other steps it stays off until the step is completed.
    SetBombButtonReacts(false);
    // Bound to the hand: stopping its animation also drops a hand that has not appeared yet.
    runtime().tweens().DelayedCall(_parts.m_TutorialHand, kHandDelay,
                                   [this, gridManager] { ShowTutorialHand(gridManager); });
}

void GameView::ShowTutorialHand(const Managers::GridManager* gridManager)
{
    if (!_tutorial.has_value())
    {
        return;
    }
    Engine::RectTransform& hand = _parts.m_TutorialHand.rectTransform();
    // The hand's pivot is its fingertip: each point is where the fingertip touches, as an anchored position.
    std::vector<Engine::Vector2> points;
    // Converts a world point by moving the hand there and reading its anchored position back. This
    // leaves the hand at the last point, which is why it is put on the first one before the
    // animation starts.
    const auto pointAt = [&hand, &points](Engine::Vector2 world)
    {
        hand.SetWorldPosition(world);
        points.push_back(hand.anchoredPosition());
    };
    if (_tutorial->UsingBomb() && _tutorial->BallsPos().empty())
    {
        const Engine::RectTransform& bomb = _parts.m_BombButton.rectTransform();
        const Engine::Vector2 size = bomb.Size();
        // On a button 206 wide and high the offset is 41.2 to the right and 51.5 up from the
        // middle.
        pointAt(bomb.TransformPoint({kBombPointRight * size.x, kBombPointUp * size.y}));
        SetBombButtonReacts(true);
    }
    else if (gridManager != nullptr)
    {
        for (const auto& position : _tutorial->BallsPos())
        {
            // Positions without a cell are skipped, so there may be fewer points than the step
            // names, or none.
            if (const Engine::RectTransform* cell = gridManager->GetPointRect(position.x, position.y))
            {
                pointAt(cell->WorldPosition());
            }
        }
    }
    if (_tutorial->UsingBomb() && !_tutorial->BallsPos().empty() && !isBombActivated)
    {
        // A step that blasts a ball with no bomb armed yet must let the player arm one.
        SetBombButtonReacts(true);
    }
    _parts.m_TutorialHand.SetActive(true);
    if (!points.empty())
    {
        hand.SetAnchoredPosition(points.front());
    }
    // Started on the stored copy, because OnTutorialStepCompleted stops the hand through that
    // copy's animation state.
    _tutorial->StartAnimate(hand, points, kHandDuration);
}

void GameView::ShowTutorialHint(const std::string& text)
{
    if (_tutorial.has_value())
    {
        _parts.m_TutorialText.SetText(text);
    }
}

void GameView::OnTutorialStepCompleted(const Model::Tutorial& tutorial)
{
    // The shown copy carries the animation state; the caller's record may be another copy.
    Model::Tutorial shown = _tutorial.value_or(tutorial);
    shown.StopAnimate(_parts.m_TutorialHand.rectTransform());
    _parts.m_TutorialHand.SetActive(false);
    // Show and OnShowTutorial pass *_tutorial itself, so the parameter dies with this reset and
    // must not be read below it.
    _tutorial.reset();
    _parts.m_TutorialPanel.gameObject().SetActive(false);
    _parts.m_TutorialText.gameObject().SetActive(false);
    _parts.m_TopPanel.SetActive(true);
    SetBombButtonReacts(true);
    if (!_lessonHoldsButtons)
    {
        LockBarButtons(false);
    }
}

void GameView::HoldLessonButtons(bool held)
{
    _lessonHoldsButtons = held;
    if (held)
    {
        LockBarButtons(true);
    }
    else if (!_tutorial.has_value())
    {
        // While a step is shown the lock stays; completing that step finds the hold gone and
        // unlocks then.
        LockBarButtons(false);
    }
}

void GameView::LockBarButtons(bool locked)
{
    _buttonsLocked = locked;
    // The buttons keep their places in the bar; a screen built without the locked look only stops taking
    // touches.
    for (Engine::Button* button :
         {&_parts.m_ShowRewardsButton, &_parts.m_SettingsView.parts().m_ShowSettingsButton})
    {
        // The locked look is preferred when the button carries one; the template adds it to both
        // of these buttons.
        if (auto* look = button->gameObject().GetComponent<LockedLook>())
        {
            look->SetLocked(locked);
        }
        else
        {
            button->SetInteractable(!locked);
        }
    }
    // An open strip would cover the bar and the board's lower edge.
    if (locked && _parts.m_SettingsView.isStripOpen())
    {
        // Called only for an open strip, since the toggle would open a closed one.
        _parts.m_SettingsView.ToggleStrip();
    }
}

void GameView::SetBombButtonReacts(bool reacts)
{
    _parts.m_BombButton.SetInteractable(reacts);
    Engine::Text& count = _parts.m_BombButtonText;
    // The count's own colour comes back, so the badge looks as it did before the lesson.
    if (!reacts && !_bombTextColor.has_value())
    {
        // Saved only when nothing is saved yet. A second call with false would otherwise store the
        // grey as the colour to bring back.
        _bombTextColor = count.color();
    }
    if (reacts && _bombTextColor.has_value())
    {
        count.SetColor(*_bombTextColor);
        _bombTextColor.reset();
    }
    else if (!reacts)
    {
        count.SetColor(kBombTextOff);
    }
}

void GameView::ShowBombSound(bool play) const
{
    if (_parts.m_BombSound == nullptr)
    {
        return;
    }
    // Through the config's own player, which owns the channel the sound runs on.
    if (play)
    {
        _parts.m_BombSound->Play();
    }
    else
    {
        _parts.m_BombSound->Stop();
    }
}

} // namespace UISystem
