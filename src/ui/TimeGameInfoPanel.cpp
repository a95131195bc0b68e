#include "ui/TimeGameInfoPanel.h"

#include "engine/ui/Text.h"
#include "services/Utilities.h"

#include <string>

namespace UISystem
{

TimeGameInfoPanel::TimeGameInfoPanel(Engine::GameObject& gameObject) : AbstractGameInfoPanel(gameObject)
{
    gameType = Model::GameType::TimeChallenge;
}

void TimeGameInfoPanel::Setup(const std::shared_ptr<const Model::CustomGameData>& data)
{
    if (auto timed = Checked<Model::TimeGameData>(data))
    {
        _data = std::move(timed);
        _collected.Reset();
    }
}

void TimeGameInfoPanel::UpdateInfo()
{
    if (_data == nullptr)
    {
        return;
    }
    if (m_CurrentTargetText != nullptr)
    {
        _collected.Show(*m_CurrentTargetText, _data->currentTarget);
    }
    if (m_TargetText != nullptr)
    {
        m_TargetText->SetText("/" + std::to_string(_data->target));
    }
}

void TimeGameInfoPanel::UpdateGameTimer()
{
    if (_data == nullptr || m_TimerTextText == nullptr)
    {
        return;
    }
    m_TimerTextText->SetText(Services::Utilities::GetTimerString(static_cast<double>(_data->currentTime)));
}

} // namespace UISystem
