/*
 * Shows the moves left and a "collected/target" pair of texts. Setup only swaps the record; the
 * texts change in UpdateInfo, which sets the moves and their pulse, then the target, then lets the
 * collected number count up.
 */
#include "ui/ClassicGameInfoPanel.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/TextPair.h"

#include <string>

namespace UISystem
{

ClassicGameInfoPanel::ClassicGameInfoPanel(Engine::GameObject& gameObject, Parts parts)
    : AbstractGameInfoPanel(gameObject), _parts(parts)
{
    // Each number of the count is as wide as its digits: the pair is centred again at every one.
    _collected.onShown = [this](std::int32_t /*shown*/)
    { TextPair::Center(_parts.m_CurrentTargetText, _parts.m_TargetText); };
    gameType = Model::GameType::Classic;
}

void ClassicGameInfoPanel::Setup(const std::shared_ptr<const Model::CustomGameData>& data)
{
    // A null result, already logged by Checked, leaves both the record and the running number
    // untouched.
    if (auto classic = Checked<Model::ClassicGameData>(data))
    {
        _data = std::move(classic);
        _collected.Reset();
    }
}

void ClassicGameInfoPanel::UpdateInfo()
{
    if (_data == nullptr)
    {
        return;
    }
    _parts.m_MovesText.SetText(std::to_string(_data->movesCount));
    UpdatePulse(_data->movesCount);
    _parts.m_TargetText.SetText("/" + std::to_string(_data->target));
    _collected.Show(_parts.m_CurrentTargetText, _data->currentTarget);
    // Needed besides the centring in onShown: when the collected number is unchanged Show writes
    // nothing, yet a target going from 5 to 10 has made the right-hand text wider.
    TextPair::Center(_parts.m_CurrentTargetText, _parts.m_TargetText);
}

void ClassicGameInfoPanel::UpdatePulse(std::int32_t movesCount)
{
    Engine::TweenManager& tweens = runtime().tweens();
    Engine::GameObject& moves = _parts.m_MovesText.gameObject();
    tweens.Rewind(moves);
    // With movesAnimateFrom at 3, the counts 3, 2 and 1 pulse; 4 or more, 0 and negative counts
    // end the pulse and put the scale back to one.
    if (movesCount < 1 || movesCount > movesAnimateFrom)
    {
        tweens.Kill(moves);
        moves.rectTransform().SetLocalScale(Engine::Vector2::One());
        return;
    }
    tweens.PunchScale(moves.rectTransform(), {kPulseStrength, kPulseStrength}, kPulseDuration, 1, 1.0f)
        .SetLoops(-1, Engine::LoopType::Incremental)
        .SetEase(Engine::Ease::Linear);
}

} // namespace UISystem
