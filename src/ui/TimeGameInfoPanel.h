#pragma once
#include "engine/core/Color.h"
#include "levels/TimeGameData.h"
#include "ui/AbstractGameInfoPanel.h"
#include "ui/CountUp.h"

#include <memory>

namespace Engine
{
class Text;
}

namespace UISystem
{

/** Time left and balls collected out of the target; the clock is refreshed on every tick of the mode. */
class TimeGameInfoPanel final : public AbstractGameInfoPanel
{
public:
    /** in its last seconds the clock turns red and pulses */
    static constexpr float kWarningFrom = 10.0f;
    static constexpr Engine::Color kWarningColor = Engine::Color::Rgb(255, 86, 86);
    static constexpr float kPulseStrength = 0.18f;
    static constexpr float kPulseDuration = 1.0f;

    /** the panel's texts, made by the screen's template before the panel */
    struct Parts
    {
        Engine::Text& m_TimerTextText;
        Engine::Text& m_CurrentTargetText;
        /** "/" and the target */
        Engine::Text& m_TargetText;
    };

    TimeGameInfoPanel(Engine::GameObject& gameObject, Parts parts);

    const Parts& parts() const { return _parts; }

    /** takes a time record; any other kind logs an error and keeps the previous one */
    void Setup(const std::shared_ptr<const Model::CustomGameData>& data) override;
    /** progress and target from the record */
    void UpdateInfo() override;
    /** the clock from the record's seconds left, whole seconds rounded up: the last second reads "01", and
     *  "00" shows only when the time is up; red and pulsing while 0 < seconds left <= kWarningFrom */
    void UpdateGameTimer();
    /** true while the clock warns that time runs out */
    bool IsWarning() const { return _warning; }

    /** the record taken by the last good Setup; null before */
    const Model::TimeGameData* data() const { return _data.get(); }

private:
    Parts _parts;
    std::shared_ptr<const Model::TimeGameData> _data;
    // The balls collected count up to each new total; a new record starts at its own.
    CountUp _collected;
    bool _warning = false;
    Engine::Color _clockColor;
    void ShowWarning(bool warning);
};

} // namespace UISystem
