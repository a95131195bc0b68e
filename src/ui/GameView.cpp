#include "ui/GameView.h"

#include "app/Injector.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/GameplayController.h"
#include "services/SFXConfig.h"
#include "ui/AbstractGameInfoPanel.h"
#include "ui/SettingsSubView.h"
#include "ui/TimeGameInfoPanel.h"

#include <cmath>
#include <numbers>
#include <string>

namespace UISystem
{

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
    if (m_BombButton != nullptr)
    {
        m_BombButton->onClick.Subscribe([this] { OnBombButton(); });
    }
    if (m_ReplayButton != nullptr)
    {
        m_ReplayButton->onClick.Subscribe(
            [this]
            {
                if (_data.has_value() && _data->OnReplay)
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
                if (_data.has_value() && _data->OnOpenRewards)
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
    if (const auto* viewData = dynamic_cast<const GameViewData*>(data))
    {
        _data = *viewData;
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
    if (_data.has_value() && _data->OnUseBomb)
    {
        _data->OnUseBomb();
    }
    if (injector == nullptr)
    {
        return;
    }
    // Looked up at each press: the controller may come and go with the scene.
    auto* gameplay = injector->GetInjectionObject<Gameplay::GameplayController>();
    if (gameplay == nullptr)
    {
        return;
    }
    const std::int32_t bombCount = gameplay->CurrentBombsCount();
    Engine::Log::Info("bombCount = {0}", bombCount);
    if (bombCount > 0)
    {
        UseBomb();
    }
}

void GameView::Update()
{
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
