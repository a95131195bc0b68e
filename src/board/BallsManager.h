#pragma once
#include "base/IInjectionObject.h"
#include "board/BallConfig.h"
#include "board/LevelConfig.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Engine
{
class Input;
class LineRenderer;
class RectTransform;
class Text;
} // namespace Engine

namespace Services
{
class SFXConfig;
}

namespace Gameplay
{
class BallController;
class BallSymbols;
class BallsConnector;
class BombBlast;
class BallsGenerator;
class BallsSelector;
class BurstPool;
} // namespace Gameplay

namespace Managers
{

class GridManager;
class PoolManager;

/** The board's conductor: touches become selections, releases and loops collect, bombs blast, an idle
 *  player sees a hint, and the gameplay controller hears about every chain and finished move. */
class BallsManager final : public Engine::Component, public Services::IInjectionObject
{
public:
    /** the values set by whoever builds the board */
    struct Authored
    {
        std::vector<Model::BallConfig> m_BallConfigs;
        Model::BallConfig m_SpecialBallConfig;
        Engine::LineRenderer* m_LineRenderer = nullptr;
        /** where collected balls leave a burst */
        Gameplay::BurstPool* m_Bursts = nullptr;
        /** how a bomb's blast looks; without it a blasted ball leaves a plain burst */
        Gameplay::BombBlast* m_Blast = nullptr;
        /** the length of the chain being drawn, shown by the finger from three balls up; may be absent */
        Engine::Text* m_ChainCounter = nullptr;
        /** whether the balls show the shapes of their colours; without it they never do */
        Gameplay::BallSymbols* m_Symbols = nullptr;
        Engine::RectTransform* m_GridTransform = nullptr;
        float m_FirstChainAnimationTime = 5.0f;
        float m_SecondChainAnimationTime = 10.0f;
        Services::SFXConfig* m_BombUsedSfx = nullptr;
        std::vector<Services::SFXConfig*> m_ConnectionSFX;
        Services::SFXConfig* m_ChainConnectSFX = nullptr;
        /** the board's cells and its balls; a board without them takes no touch */
        PoolManager* m_Pool = nullptr;
        GridManager* m_Grid = nullptr;
    };

    static constexpr float kHintScale = 1.2f;
    static constexpr float kHintPulseDuration = 0.2f;
    static constexpr float kHintBallDelay = 0.1f;
    static constexpr float kHintPassDelay = 2.0f;
    static constexpr float kLoopCollectDelay = 0.15f;
    /** how long the balls take to reach their cells when a board with no move is reshuffled */
    static constexpr float kShuffleDuration = 0.45f;
    static constexpr const char* kShuffledLine = "The board had no move: the balls were reshuffled";
    static constexpr const char* kNoMoveLine = "The board has no move and no reshuffle can make one";
    /** the chain counter shows from this many balls up */
    static constexpr int kCounterFrom = 3;
    /** where the counter sits against the finger, in the board's units: above it, clear of the fingertip */
    static constexpr Engine::Vector2 kCounterOffset{0.0f, 120.0f};

    BallsManager(Engine::GameObject& gameObject, Authored authored);
    ~BallsManager() override;

    /** the primary button went down; nobody in the game listens */
    Engine::Event<> OnPressDown;
    /** the primary button went up; the release handling listens */
    Engine::Event<> OnPressUp;
    /** a chain was collected: its balls in selection order, still on their cells */
    Engine::Event<const std::vector<Gameplay::BallController*>&> OnGetScore;
    /** a bomb was spent on a tap */
    Engine::Event<> OnBombUsed;
    /** one refill routine of the board ended; several per move */
    Engine::Event<> OnMoveComplete;
    /** the current tutorial step is done */
    Engine::Event<> OnCompleteTutorial;
    /** a lesson's chain step was released undone: with the balls the step asks for, and true when the chain
     *  was long enough but its loop was never closed */
    Engine::Event<std::int32_t, bool> OnTutorialChainRefused;

    /** What the board reads of the lesson being played, from whoever plays the level (the gameplay
     *  controller). Unset, the board holds no lesson step and no lesson counts as done. */
    struct LessonState
    {
        /** the index of the lesson step being taught */
        std::function<std::int32_t()> stepIndex;
        /** true when the save record holds the current level's lesson as done */
        std::function<bool()> isDone;
    };

    /** before Setup: where the board reads the lesson step and whether the lesson was done */
    void SetLessonState(LessonState state) { _lesson = std::move(state); }
    /** builds the generator, the first board, the selector and the line, and hears every ball */
    void Setup();
    /** a new board; the first hint delay starts again */
    void StartGame();
    /** drops selection, line and hint, then a new board; the armed bomb and held configuration stay */
    void ReplayLevel();
    /** holds a copy of the configuration, unless it is a tutorial the player already completed */
    void SetLevelOptions(const Model::LevelConfig& config);
    /** forgets the held configuration */
    void RemoveLvlConfig() { lvlConfig.reset(); }
    /** arms or disarms the bomb; arming on a tutorial's bomb-button step completes the step */
    void UseBomb();
    /** shows a cell's ball as active or not; an empty cell is skipped */
    void SetBallInteraction(std::int32_t row, std::int32_t column, bool isActive);
    /** shows every ball as active or not */
    void SetAllBallsInteraction(bool isActive);
    /** gives a cell's ball the record of a configuration; an empty cell is skipped */
    void SetBallConfig(std::int32_t row, std::int32_t column, const Model::BallConfig& config);
    /** marks a cell's ball as placed by the level: a reshuffle leaves it where it is */
    void SetBallFixed(std::int32_t row, std::int32_t column);
    /** true while the balls of a reshuffled board move to their new cells; touches are dropped meanwhile */
    bool IsShuffling() const { return _isShuffling; }
    /** a touch on a ball; ignored while the board refills */
    void InteractBall(Gameplay::BallController* ball);
    /** release: collects the selection, or applies the tutorial's check */
    void CheckSelectedBalls();
    /** collects a selection of two or more balls and refills; always ends the selection */
    void CollectSelectedBalls();
    /** a refill routine ended */
    void CompleteMove();
    /** drops the selection and its line without collecting anything; the level has ended */
    void CancelSelection();

    /** press, release and the idle hint */
    void Update() override;
    /** ends the board's routines before the board goes */
    void OnDestroy() override;

    /** null until Setup */
    Gameplay::BallsGenerator* Generator() const { return _generator.get(); }
    const Gameplay::BallsSelector* Selector() const { return selector.get(); }
    bool IsBombSelected() const { return isBombSelected; }
    bool IsChainAnimating() const { return isChainAnimating; }
    /** the held configuration, or null */
    const Model::LevelConfig* LvlConfig() const { return lvlConfig ? &*lvlConfig : nullptr; }

private:
    void OnBallSelected(Gameplay::BallController* ball);
    void OnBallDeselected(Gameplay::BallController* ball);
    void OnChainComplete(Gameplay::BallController* ball);
    void BombTap(Gameplay::BallController* ball);
    void BlastBall(Gameplay::BallController* ball);
    void Hear(Gameplay::BallController* ball);
    /** ends the selection and takes the glow off every ball it held */
    void EndSelection();
    /** a burst where the ball leaves the board, when the board has bursts */
    void Burst(const Gameplay::BallController& ball);
    void PlayConnectionSound(int index);
    /** the step at the controller's tutorial index of a held tutorial, or null when there is none */
    const Model::Tutorial* CurrentTutorialStep() const;
    bool HoldsTutorial() const;
    float Now() const;
    Engine::Routine AnimateChain(std::vector<Gameplay::BallController*> chain);
    /** the board is looked at for a move once it is next full and at rest */
    void CheckForMoveAtRest();
    bool IsAtRest() const;
    /** at rest with no pair of neighbours of one kind: the movable balls swap cells, or one takes a
        neighbour's kind when no arrangement makes a move */
    void ReshuffleIfDead();
    Engine::Routine EndShuffle();
    /** the line's last stretch and the chain counter follow the finger while a selection is drawn */
    void FollowFinger(const Engine::Input& input);

    Authored _authored;
    LessonState _lesson;
    Managers::PoolManager* pool = nullptr;
    Managers::GridManager* grid = nullptr;
    std::unique_ptr<Gameplay::BallsGenerator> _generator;
    std::unique_ptr<Gameplay::BallsSelector> selector;
    std::unique_ptr<Gameplay::BallsConnector> connector;
    bool isBombSelected = false;
    bool isChainAnimating = false;
    float animationTime = 0.0f;
    Engine::RoutineHandle animationPlayer;
    // A copy: the controller's own one is overwritten by the next level's configuration, which the
    // board must not see when it keeps the one it holds.
    std::optional<Model::LevelConfig> lvlConfig;
    // A loop closed and waiting for its collection; the count tells one selection from the next.
    bool _loopClosed = false;
    std::uint32_t _selectionCount = 0;
    bool _moveCheckPending = false;
    bool _isShuffling = false;
    bool _followingFinger = false;
    Engine::Vector2 _finger;
    int _countShown = 0;
    std::vector<Gameplay::BallController*> _heardBalls;
    std::vector<Engine::ScopedConnection> _connections;
};

} // namespace Managers
