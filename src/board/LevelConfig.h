#pragma once
#include "board/BallConfig.h"
#include "board/GridPosition.h"
#include "board/Tutorial.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Model
{

/** A special level: its fixed balls and its tutorial steps (from data/LevelConfigs.json). */
class LevelConfig
{
public:
    LevelConfig() = default;
    LevelConfig(std::int32_t lvlId, std::vector<BallConfig> balls, bool isRandom, bool isTutorial,
                bool randomColor, std::optional<BallConfig> ball, std::vector<GridPosition> staticBalls,
                std::vector<Tutorial> tutorialBalls)
        : m_LvlId(lvlId), m_Balls(std::move(balls)), m_IsRandom(isRandom), m_IsTutorial(isTutorial),
          m_RandomColor(randomColor), m_Ball(std::move(ball)), m_StaticBalls(std::move(staticBalls)),
          m_TutorialBalls(std::move(tutorialBalls))
    {
    }

    /** the id of the level this configuration belongs to */
    std::int32_t LvlId() const { return m_LvlId; }
    /** the choice of kinds for the fixed balls when RandomColor is on */
    const std::vector<BallConfig>& Balls() const { return m_Balls; }
    /** kept in the data; nothing reads it */
    bool IsRandom() const { return m_IsRandom; }
    /** the level carries tutorial steps */
    bool IsTutorial() const { return m_IsTutorial; }
    /** fixed balls take one kind drawn from Balls at each level start; off: they take Ball */
    bool RandomColor() const { return m_RandomColor; }
    /** the kind of the fixed balls when RandomColor is off; nothing when the data names none */
    const std::optional<BallConfig>& Ball() const { return m_Ball; }
    /** the fixed balls' cells */
    const std::vector<GridPosition>& StaticBalls() const { return m_StaticBalls; }
    /** the tutorial steps, in order */
    const std::vector<Tutorial>& TutorialBalls() const { return m_TutorialBalls; }

private:
    std::int32_t m_LvlId = 0;
    std::vector<BallConfig> m_Balls;
    bool m_IsRandom = true;
    bool m_IsTutorial = false;
    bool m_RandomColor = true;
    std::optional<BallConfig> m_Ball;
    std::vector<GridPosition> m_StaticBalls;
    std::vector<Tutorial> m_TutorialBalls;
};

} // namespace Model
