/*
 * Shows a timed level's progress and its clock from a shared record. Setup must take a record
 * first: until then both update methods return without touching a text. UpdateInfo writes the
 * target and starts the count, which centres the pair again at every number it shows;
 * UpdateGameTimer writes the clock and lets ShowWarning switch the red pulse on and off.
 */
#include "ui/TimeGameInfoPanel.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Text.h"
#include "services/Utilities.h"
#include "ui/TextPair.h"

#include <string>

namespace UISystem
{

TimeGameInfoPanel::TimeGameInfoPanel(Engine::GameObject& gameObject, Parts parts)
    : AbstractGameInfoPanel(gameObject), _parts(parts)
{
    // Each number of the count is as wide as its digits: the pair is centred again at every one.
    _collected.onShown = [this](std::int32_t /*shown*/)
    { TextPair::Center(_parts.m_CurrentTargetText, _parts.m_TargetText); };
    gameType = Model::GameType::TimeChallenge;
}

void TimeGameInfoPanel::Setup(const std::shared_ptr<const Model::CustomGameData>& data)
{
    if (auto timed = Checked<Model::TimeGameData>(data))
    {
        _data = std::move(timed);
        _collected.Reset();
        // A pulse left from the previous record ends here rather than at the next clock update.
        ShowWarning(false);
    }
}

void TimeGameInfoPanel::UpdateInfo()
{
    if (_data == nullptr)
    {
        return;
    }
    _parts.m_TargetText.SetText("/" + std::to_string(_data->target));
    _collected.Show(_parts.m_CurrentTargetText, _data->currentTarget);
    TextPair::Center(_parts.m_CurrentTargetText, _parts.m_TargetText);
}

void TimeGameInfoPanel::UpdateGameTimer()
{
    if (_data == nullptr)
    {
        return;
    }
    _parts.m_TimerTextText.SetText(
        Services::Utilities::GetTimerString(static_cast<double>(_data->currentTime)));
    ShowWarning(_data->currentTime > 0.0f && _data->currentTime <= kWarningFrom);
}

void TimeGameInfoPanel::ShowWarning(bool warning)
{
    if (warning == _warning)
    {
        return;
    }
    Engine::TweenManager& tweens = runtime().tweens();
    Engine::GameObject& clock = _parts.m_TimerTextText.gameObject();
    _warning = warning;
    // The pulse loops without end, so it is stopped before the scale is put back; a running one
    // would go on changing it.
    tweens.Kill(clock);
    clock.rectTransform().SetLocalScale(Engine::Vector2::One());
    if (!warning)
    {
        _parts.m_TimerTextText.SetColor(_clockColor);
        return;
    }
    // Only a change to the warning gets this far, so the colour saved is the clock's own and not
    // the red.
    _clockColor = _parts.m_TimerTextText.color();
    _parts.m_TimerTextText.SetColor(kWarningColor);
    tweens.PunchScale(clock.rectTransform(), {kPulseStrength, kPulseStrength}, kPulseDuration, 1, 1.0f)
        .SetLoops(-1, Engine::LoopType::Incremental)
        .SetEase(Engine::Ease::Linear);
}

} // namespace UISystem
