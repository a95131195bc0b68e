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
#include "ui/SettingsSubView.h"
#include "ui/TimeGameInfoPanel.h"
#include "ui/TutorialTexts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace UISystem
{

namespace
{

constexpr Engine::Color kBombTextOff{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace

int GameView::BombActivation()
{
    static const int id = Engine::Animator::StringToHash("BombActivation");
    return id;
}

void GameView::Awake()
{
    if (_wired)
    {
        return;
    }
    _wired = true;
    if (Localization::LocalizationManager* languages = Localization::LocalizationManager::Instance())
    {
        _languageChanged = languages->OnLanguageChanged.Subscribe(
            [this]
            {
                if (_tutorial.has_value() && m_TutorialText != nullptr)
                {
                    m_TutorialText->SetText(Localization::TutorialTexts::Text(_tutorial->LocalizationKey(),
                                                                              _tutorial->BallsType));
                }
            });
    }
    if (m_BombButton != nullptr)
    {
        m_BombButton->onClick.Subscribe([this] { OnBombButton(); });
    }
    if (m_ReplayButton != nullptr)
    {
        m_ReplayButton->onClick.Subscribe(
            [this]
            {
                if (_data.has_value() && _data->OnReplay && _data->ReceiverLives())
                {
                    _data->OnReplay();
                }
            });
    }
    if (m_ShowRewardsButton != nullptr)
    {
        m_ShowRewardsButton->onClick.Subscribe(
            [this]
            {
                if (_data.has_value() && _data->OnOpenRewards && _data->ReceiverLives())
                {
                    _data->OnOpenRewards();
                }
            });
    }
}

void GameView::Inject() {}

void GameView::Setup(PresentController& controller)
{
    BasePresenter::Setup(controller);
    if (m_SettingsView != nullptr)
    {
        m_SettingsView->Setup();
    }
}

void GameView::Show(const CustomPresenterData* data, std::function<void()> onOpened)
{
    // A new level starts without the last level's lesson; its own is shown after this.
    if (_tutorial.has_value())
    {
        OnTutorialStepCompleted(*_tutorial);
    }
    if (const auto* viewData = dynamic_cast<const GameViewData*>(data))
    {
        _data = *viewData;
        if (m_SettingsView != nullptr)
        {
            m_SettingsView->SetRecord(_data->record, _data->Guarded(_data->OnShare));
        }
    }
    if (_data.has_value())
    {
        if (m_CurrentLvlText != nullptr)
        {
            m_CurrentLvlText->SetText(std::to_string(_data->currentLevel));
        }
        if (m_LevelsCountText != nullptr)
        {
            m_LevelsCountText->SetText("/" + std::to_string(_data->levelsCount));
        }
    }
    for (AbstractGameInfoPanel* panel : gameInfoPanels)
    {
        panel->gameObject().SetActive(false);
    }
    currentGameInfoPanel = nullptr;
    if (_data.has_value() && _data->gameData != nullptr)
    {
        const Model::GameType type = _data->gameData->gameType;
        for (AbstractGameInfoPanel* panel : gameInfoPanels)
        {
            if (panel->GameType() == type)
            {
                currentGameInfoPanel = panel;
                break;
            }
        }
        if (currentGameInfoPanel != nullptr)
        {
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
    if (m_BombButtonText != nullptr)
    {
        m_BombButtonText->SetText(std::to_string(amount));
    }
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
    if (auto* timePanel = dynamic_cast<TimeGameInfoPanel*>(currentGameInfoPanel))
    {
        timePanel->UpdateGameTimer();
    }
}

void GameView::UseBomb()
{
    isBombActivated = !isBombActivated;
    if (m_BombAnimator != nullptr)
    {
        m_BombAnimator->SetBool(BombActivation(), isBombActivated);
    }
    ShowBombSound(isBombActivated);
}

void GameView::BombUsed()
{
    isBombActivated = false;
    if (m_BombAnimator != nullptr)
    {
        m_BombAnimator->SetBool(BombActivation(), false);
    }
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
    const std::int32_t bombCount = _data->BombsCount();
    Engine::Log::Info("bombCount = {0}", bombCount);
    if (bombCount > 0)
    {
        UseBomb();
    }
}

void GameView::OnBombKey()
{
    if (m_BombButton == nullptr || !m_BombButton->isActiveAndEnabled() || !m_BombButton->interactable())
    {
        return;
    }
    // The key reaches the button only where a finger on its middle would: a popup over it takes the touch.
    Engine::Vector2 corners[4];
    m_BombButton->rectTransform().GetWorldCorners(corners);
    const Engine::Vector2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    for (Engine::GameObject* hit = runtime().eventSystem().Raycast(runtime().scene(), middle); hit != nullptr;
         hit = hit->parent())
    {
        if (hit == &m_BombButton->gameObject())
        {
            m_BombButton->Click();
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
    const bool armed = m_BombAnimator != nullptr && m_BombAnimator->GetBool(BombActivation());
    const double now = runtime().time().time();
    if (armed && !_drawnArmed)
    {
        _armedSince = now;
    }
    _drawnArmed = armed;
    float pulse = 0.0f;
    if (armed)
    {
        const double phase = (now - _armedSince) / kArmedPulsePeriod;
        pulse = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase));
    }
    if (m_BombIcon != nullptr)
    {
        const float scale = 1.0f + kArmedPulseScale * pulse;
        m_BombIcon->SetLocalScale({scale, scale});
    }
    if (m_BombGlow != nullptr)
    {
        m_BombGlow->SetAlpha(armed ? 0.45f + 0.55f * pulse : 0.0f);
    }
    if (armed)
    {
        runtime().RequestFrame(); // the pulse is driven from here, frame by frame
    }
}

void GameView::OnShowTutorial(const Model::Tutorial& tutorial, const Managers::GridManager* gridManager)
{
    if (_tutorial.has_value())
    {
        OnTutorialStepCompleted(*_tutorial);
    }
    if (tutorial.LocalizationKey().empty())
    {
        return;
    }
    _tutorial = tutorial;
    if (m_TutorialPanel != nullptr)
    {
        m_TutorialPanel->SetColor(tutorial.BallsColor);
        m_TutorialPanel->gameObject().SetActive(true);
    }
    if (m_TutorialText != nullptr)
    {
        m_TutorialText->SetText(
            Localization::TutorialTexts::Text(tutorial.LocalizationKey(), tutorial.BallsType));
        m_TutorialText->gameObject().SetActive(true);
    }
    for (Engine::GameObject* strip : {m_TopPanel, m_SettingsPanel})
    {
        if (strip != nullptr)
        {
            strip->SetActive(false);
        }
    }
    SetBombButtonReacts(false);
    if (m_ShowRewardsButton != nullptr)
    {
        m_ShowRewardsButton->gameObject().SetActive(false);
    }
    if (m_TutorialHand == nullptr)
    {
        return;
    }
    // Bound to the hand: stopping its animation also drops a hand that has not appeared yet.
    runtime().tweens().DelayedCall(*m_TutorialHand, kHandDelay,
                                   [this, gridManager] { ShowTutorialHand(gridManager); });
}

void GameView::ShowTutorialHand(const Managers::GridManager* gridManager)
{
    if (!_tutorial.has_value() || m_TutorialHand == nullptr)
    {
        return;
    }
    Engine::RectTransform& hand = m_TutorialHand->rectTransform();
    // The hand's pivot is its fingertip: each point is where the fingertip touches, as an anchored position.
    std::vector<Engine::Vector2> points;
    const auto pointAt = [&hand, &points](Engine::Vector2 world)
    {
        hand.SetWorldPosition(world);
        points.push_back(hand.anchoredPosition());
    };
    if (_tutorial->UsingBomb() && _tutorial->BallsPos().empty())
    {
        if (m_BombButton != nullptr)
        {
            const Engine::RectTransform& bomb = m_BombButton->rectTransform();
            const Engine::Vector2 size = bomb.Size();
            pointAt(bomb.TransformPoint({kBombPointRight * size.x, kBombPointUp * size.y}));
        }
        SetBombButtonReacts(true);
    }
    else if (gridManager != nullptr)
    {
        for (const auto& position : _tutorial->BallsPos())
        {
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
    m_TutorialHand->SetActive(true);
    if (!points.empty())
    {
        hand.SetAnchoredPosition(points.front());
    }
    _tutorial->StartAnimate(hand, points, kHandDuration);
}

void GameView::OnTutorialStepCompleted(const Model::Tutorial& tutorial)
{
    if (m_TutorialHand != nullptr)
    {
        // The shown copy carries the animation state; the caller's record may be another copy.
        Model::Tutorial shown = _tutorial.value_or(tutorial);
        shown.StopAnimate(m_TutorialHand->rectTransform());
        m_TutorialHand->SetActive(false);
    }
    _tutorial.reset();
    if (m_TutorialPanel != nullptr)
    {
        m_TutorialPanel->gameObject().SetActive(false);
    }
    if (m_TutorialText != nullptr)
    {
        m_TutorialText->gameObject().SetActive(false);
    }
    for (Engine::GameObject* strip : {m_TopPanel, m_SettingsPanel})
    {
        if (strip != nullptr)
        {
            strip->SetActive(true);
        }
    }
    SetBombButtonReacts(true);
    if (m_ShowRewardsButton != nullptr)
    {
        m_ShowRewardsButton->gameObject().SetActive(true);
    }
}

void GameView::SetBombButtonReacts(bool reacts)
{
    if (m_BombButton != nullptr)
    {
        m_BombButton->SetInteractable(reacts);
    }
    if (m_BombButtonText == nullptr)
    {
        return;
    }
    // The count's own colour comes back, so the badge looks as it did before the lesson.
    if (!reacts && !_bombTextColor.has_value())
    {
        _bombTextColor = m_BombButtonText->color();
    }
    if (reacts && _bombTextColor.has_value())
    {
        m_BombButtonText->SetColor(*_bombTextColor);
        _bombTextColor.reset();
    }
    else if (!reacts)
    {
        m_BombButtonText->SetColor(kBombTextOff);
    }
}

void GameView::ShowBombSound(bool play) const
{
    if (m_BombSound == nullptr)
    {
        return;
    }
    // Through the config's own player, which owns the channel the sound runs on.
    if (play)
    {
        m_BombSound->Play();
    }
    else
    {
        m_BombSound->Stop();
    }
}

} // namespace UISystem
