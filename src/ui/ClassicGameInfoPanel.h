#pragma once
#include "levels/ClassicGameData.h"
#include "ui/AbstractGameInfoPanel.h"
#include "ui/CountUp.h"

#include <cstdint>
#include <memory>

namespace Engine
{
class Text;
}

namespace UISystem
{

/** Moves left and balls collected out of the target; the moves count pulses when few moves remain. */
class ClassicGameInfoPanel final : public AbstractGameInfoPanel
{
public:
    static constexpr float kPulseStrength = 0.2f;
    static constexpr float kPulseDuration = 1.5f;

    /** the panel's texts, made by the screen's template before the panel */
    struct Parts
    {
        Engine::Text& m_MovesText;
        Engine::Text& m_CurrentTargetText;
        /** "/" and the target */
        Engine::Text& m_TargetText;
    };

    ClassicGameInfoPanel(Engine::GameObject& gameObject, Parts parts);

    const Parts& parts() const { return _parts; }
    /** the moves count pulses while it is between 1 and this */
    std::int32_t movesAnimateFrom = 3;

    /** takes a classic record; any other kind logs an error and keeps the previous one */
    void Setup(const std::shared_ptr<const Model::CustomGameData>& data) override;
    /** moves, progress and target from the record; restarts the pulse at 1..movesAnimateFrom moves, else
     * stills it */
    void UpdateInfo() override;

    /** the record taken by the last good Setup; null before */
    const Model::ClassicGameData* data() const { return _data.get(); }

private:
    void UpdatePulse(std::int32_t movesCount);

    Parts _parts;
    std::shared_ptr<const Model::ClassicGameData> _data;
    // The balls collected count up to each new total; a new record starts at its own.
    CountUp _collected;
};

} // namespace UISystem
