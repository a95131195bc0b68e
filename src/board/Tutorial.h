#pragma once
#include "board/BallConfig.h"
#include "board/GridPosition.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class RectTransform;
}

namespace Model
{

/** One tutorial step: which balls the player chains (or bombs) and how the pointing hand shows it.
 *  A value record, copied when handed on. */
class Tutorial
{
public:
    /** how the pointing hand moves */
    enum class AnimationType : std::int32_t
    {
        None = 0,
        Blinking = 1,
        Moving = 2,
        MovingAndBlinking = 3,
    };

    Tutorial() = default;
    Tutorial(BallConfig ball, bool randomColor, std::vector<BallConfig> balls, std::string localizationKey,
             bool usingBomb, AnimationType animationType, std::vector<GridPosition> ballsPos)
        : m_Ball(std::move(ball)), m_RandomColor(randomColor), m_Balls(std::move(balls)),
          m_LocalizationKey(std::move(localizationKey)), m_UsingBomb(usingBomb),
          m_AnimationType(animationType), m_BallsPos(std::move(ballsPos))
    {
    }

    /** the step's ball kind when RandomColor is off */
    const BallConfig& Ball() const { return m_Ball; }
    /** the choice of kinds when RandomColor is on */
    const std::vector<BallConfig>& Balls() const { return m_Balls; }
    /** the cells in the order the hand visits them; empty in a bomb step means "press the bomb button" */
    const std::vector<GridPosition>& BallsPos() const { return m_BallsPos; }
    /** the hand's path of four or more balls comes back to its first ball: the step is done only by
     *  closing the loop */
    bool IsLoop() const { return m_BallsPos.size() >= 5 && m_BallsPos.front() == m_BallsPos.back(); }
    /** how many balls the step's chain holds; a loop's first ball counts once */
    std::size_t ChainLength() const { return IsLoop() ? m_BallsPos.size() - 1 : m_BallsPos.size(); }
    bool UsingBomb() const { return m_UsingBomb; }
    /** key of the instruction text; an empty key shows neither text nor hand */
    const std::string& LocalizationKey() const { return m_LocalizationKey; }
    /** the step's kind is drawn from Balls each time the step is set up */
    bool RandomColor() const { return m_RandomColor; }
    AnimationType Animation() const { return m_AnimationType; }

    /** the colour of the step's ball kind, set when the step is shown; tints the instruction panel */
    Engine::Color BallsColor;

    /** the step's ball kind drawn when the step is shown; names the colour in the instruction text */
    BallType BallsType = BallType::Red;

    /** remembers the colour of the step's ball kind */
    void SetupColor(Engine::Color color) { BallsColor = color; }
    /** remembers which kind the step's balls were given */
    void SetupType(BallType type) { BallsType = type; }
    /** loops the hand over the points (anchored positions) until stopped: Blinking pulses on the first
     *  point for duration per point, Moving runs the path in duration; no points does nothing */
    void StartAnimate(Engine::RectTransform& target, const std::vector<Engine::Vector2>& points,
                      float duration);
    /** ends every tween on target and puts it back at its start values; harmless when nothing runs */
    void StopAnimate(Engine::RectTransform& target);

    /** true while the hand animation runs */
    bool isAnimating = false;

private:
    BallConfig m_Ball;
    bool m_RandomColor = false;
    std::vector<BallConfig> m_Balls;
    std::string m_LocalizationKey;
    bool m_UsingBomb = false;
    AnimationType m_AnimationType = AnimationType::None;
    std::vector<GridPosition> m_BallsPos;
};

} // namespace Model
