/*
 * Runs play on the board: it turns touches on balls into a chain or a bomb blast, has the emptied
 * cells refilled, and keeps the board playable. A touch goes from a ball's event through
 * InteractBall to the selector, whose events drive the line, sounds and highlights; the release,
 * or a closed loop after a short delay, goes through CheckSelectedBalls to collection. The end of
 * a refill only marks a move check as pending, and Update carries it out once nothing is moving,
 * shuffling a board without a move. Update also times the idle hint and moves the line's loose
 * end. Setup has to succeed first, since it creates the generator, selector and connector that the
 * rest tests for or uses.
 */
#include "board/BallsManager.h"

#include "board/BallController.h"
#include "board/BallSymbols.h"
#include "board/BallsConnector.h"
#include "board/BallsGenerator.h"
#include "board/BallsSelector.h"
#include "board/BoardShuffler.h"
#include "board/BombBlast.h"
#include "board/BurstPool.h"
#include "board/GridManager.h"
#include "board/LevelConfig.h"
#include "board/PoolManager.h"
#include "board/Tutorial.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Text.h"
#include "services/SFXConfig.h"
#include "services/Yielders.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Managers
{

using Gameplay::BallController;

BallsManager::BallsManager(Engine::GameObject& gameObject, Authored authored)
    : Component(gameObject), _authored(std::move(authored))
{
}

BallsManager::~BallsManager()
{
    // The routines use the generator and the selector; end them before those go.
    StopAllCoroutines();
}

void BallsManager::OnDestroy()
{
    StopAllCoroutines();
}

void BallsManager::Setup()
{
    pool = _authored.m_Pool;
    grid = _authored.m_Grid;
    // Stopping here leaves the generator, selector and connector unset on a first call. StartGame,
    // Update and the ball setters test for that and do nothing, so a board with a missing
    // reference stays idle. Later code uses the grid, the pool and the bursts without testing them
    // again.
    if (pool == nullptr || grid == nullptr || _authored.m_LineRenderer == nullptr ||
        _authored.m_GridTransform == nullptr || _authored.m_Bursts == nullptr)
    {
        Engine::Log::Error("BallsManager needs a pool, a grid, a line, the board rectangle and the bursts");
        return;
    }
    _connections.clear();
    // A release while a closed loop waits for its collection leaves the loop to it.
    _connections.emplace_back(OnPressUp.Subscribe(
        [this]
        {
            if (!_loopClosed)
            {
                CheckSelectedBalls();
            }
        }));
    animationPlayer = {};

    _generator = std::make_unique<Gameplay::BallsGenerator>(
        _authored.m_BallConfigs, _authored.m_SpecialBallConfig, *grid, *pool, *this);
    _generator->Generate();
    // Covers the balls Generate has just placed; those made from here on arrive through
    // OnBallMade, subscribed right after.
    for (BallController* ball : _generator->BallControllers())
    {
        Hear(ball);
    }
    // A ball the pool makes later (an empty idle list, a growing list) must reach the board too.
    _connections.emplace_back(pool->OnBallMade.Subscribe([this](BallController* ball) { Hear(ball); }));
    _connections.emplace_back(_generator->OnFillAnimationEnd.Subscribe([this] { CompleteMove(); }));
    if (_authored.m_Symbols != nullptr)
    {
        // Every ball the board has heard, the pool's idle ones too, so a ball taken later shows the choice.
        _connections.emplace_back(_authored.m_Symbols->OnChanged.Subscribe(
            [this](bool shown)
            {
                for (BallController* ball : _heardBalls)
                {
                    ball->SetSymbolShown(shown);
                }
            }));
    }

    selector = std::make_unique<Gameplay::BallsSelector>();
    _connections.emplace_back(
        selector->OnBallSelected.Subscribe([this](BallController* b) { OnBallSelected(b); }));
    _connections.emplace_back(
        selector->OnChainComplete.Subscribe([this](BallController* b) { OnChainComplete(b); }));
    _connections.emplace_back(
        selector->OnBallDeselect.Subscribe([this](BallController* b) { OnBallDeselected(b); }));

    connector =
        std::make_unique<Gameplay::BallsConnector>(*_authored.m_LineRenderer, *_authored.m_GridTransform);
}

// Subscribes to a ball's touches once in its life on the board. Balls go back to the pool and
// return as the same objects, so a second subscription would deliver each touch twice; the search
// through _heardBalls prevents that.
void BallsManager::Hear(BallController* ball)
{
    if (ball == nullptr || std::find(_heardBalls.begin(), _heardBalls.end(), ball) != _heardBalls.end())
    {
        return;
    }
    _heardBalls.push_back(ball);
    // The symbol event reports changes only, so a newly heard ball has to be given the current
    // choice here.
    ball->SetSymbolShown(_authored.m_Symbols != nullptr && _authored.m_Symbols->IsShown());
    _connections.emplace_back(ball->OnInteraction.Subscribe([this](BallController* b) { InteractBall(b); }));
}

float BallsManager::Now() const
{
    return static_cast<float>(runtime().time().time());
}

// Replaces the whole board and restarts the wait for the first hint. Does nothing before Setup has
// made a generator.
void BallsManager::StartGame()
{
    if (!_generator)
    {
        return;
    }
    // A refill still running would write into the new board.
    _generator->StopRefills();
    _generator->ClearAllBalls();
    _generator->Generate();
    animationTime = Now() + _authored.m_FirstChainAnimationTime;
    // A level's fixed balls, set right after, can take away the move the new board was made with.
    CheckForMoveAtRest();
}

// Drops the current chain without collecting it. EndSelection also moves the selection counter on,
// so a closed loop still waiting for its collection finds itself outdated.
void BallsManager::CancelSelection()
{
    EndSelection();
    if (connector)
    {
        connector->DisconnectAll();
    }
}

void BallsManager::ReplayLevel()
{
    EndSelection();
    if (connector)
    {
        connector->DisconnectAll();
    }
    // The hint routine holds pointers to balls of the old board, which StartGame is about to give
    // back to the pool, so it must end first.
    if (animationPlayer.IsSet())
    {
        StopCoroutine(animationPlayer);
    }
    animationPlayer = {};
    StartGame();
}

void BallsManager::SetLevelOptions(const Model::LevelConfig& config)
{
    // Once the lesson reports itself done, a tutorial configuration is ignored and the previous
    // one stays in force. Without an isDone callback the tutorial is accepted.
    if (config.IsTutorial() && _lesson.isDone && _lesson.isDone())
    {
        return;
    }
    lvlConfig = config;
}

bool BallsManager::HoldsTutorial() const
{
    return lvlConfig && lvlConfig->IsTutorial();
}

const Model::Tutorial* BallsManager::CurrentTutorialStep() const
{
    // Only a tutorial with a step at the controller's index has one; anything else plays as no configuration.
    if (!HoldsTutorial() || !_lesson.stepIndex)
    {
        return nullptr;
    }
    const auto& steps = lvlConfig->TutorialBalls();
    const std::int32_t index = _lesson.stepIndex();
    // Covers both ends of the list: with 3 steps, indexes 0 to 2 give a step, while -1 and 3 give
    // null, and the callers then play by the ordinary rules.
    if (index < 0 || static_cast<std::size_t>(index) >= steps.size())
    {
        return nullptr;
    }
    return &steps[static_cast<std::size_t>(index)];
}

void BallsManager::UseBomb()
{
    // Works as a toggle: a second call puts the bomb away again, and nothing is spent until a ball
    // is tapped.
    isBombSelected = !isBombSelected;
    if (!isBombSelected || !lvlConfig)
    {
        return;
    }
    const Model::Tutorial* step = CurrentTutorialStep();
    // A bomb step that names no balls asks only for the bomb to be picked up, so arming it
    // completes the step. One with balls waits for the tap in BombTap.
    if (step != nullptr && step->UsingBomb() && step->BallsPos().empty())
    {
        OnCompleteTutorial.Raise();
    }
}

void BallsManager::SetBallInteraction(std::int32_t row, std::int32_t column, bool isActive)
{
    if (!_generator)
    {
        return;
    }
    if (BallController* ball = _generator->GetBall(row, column))
    {
        ball->SetBallActive(isActive);
    }
}

void BallsManager::SetAllBallsInteraction(bool isActive)
{
    if (!_generator)
    {
        return;
    }
    for (std::int32_t row = 0; row < _generator->RowCount(); ++row)
    {
        for (std::int32_t column = 0; column < _generator->ColumnCount(); ++column)
        {
            SetBallInteraction(row, column, isActive);
        }
    }
}

void BallsManager::SetBallConfig(std::int32_t row, std::int32_t column, const Model::BallConfig& config)
{
    Model::BallData data = config.BallData();
    // The configuration is shared by many cells, so the position goes into this copy. BlastBall
    // and CollectSelectedBalls later read the row and column from the ball to know which cell to
    // empty; a wrong position here would make them empty another one.
    data.SetupGridPos(row, column);
    if (!_generator)
    {
        return;
    }
    if (BallController* ball = _generator->GetBall(row, column))
    {
        ball->Setup(data);
    }
}

// A fixed ball is marked as not free in ReshuffleIfDead, so a shuffle plan is made with that cell
// held.
void BallsManager::SetBallFixed(std::int32_t row, std::int32_t column)
{
    if (!_generator)
    {
        return;
    }
    if (BallController* ball = _generator->GetBall(row, column))
    {
        ball->SetFixed(true);
    }
}

// The single gate for touches on balls. Those that pass either spend the armed bomb or extend the
// chain, and the selector's events do the rest.
void BallsManager::InteractBall(BallController* ball)
{
    // Touches during a refill are dropped; any running column counts, so a touch cannot reach a column
    // whose balls are still being placed.
    if (ball == nullptr || !_generator || !selector || _generator->IsAnimating() ||
        _generator->IsRefilling() || _isShuffling)
    {
        return;
    }
    // A dimmed ball (a tutorial step shows only its own balls) is not in play: chaining it would let the
    // player pass the step with the wrong balls.
    if (!ball->IsBallActive() || _loopClosed)
    {
        return;
    }
    if (isBombSelected)
    {
        BombTap(ball);
        return;
    }
    if (selector->IsCanSelect(*ball))
    {
        selector->Select(ball);
    }
}

// Spends the armed bomb on a ball, unless a tutorial step asks for a chain. In that case the bomb
// stays armed and the touch only selects.
void BallsManager::BombTap(BallController* ball)
{
    const Model::Tutorial* step = CurrentTutorialStep();
    if (step != nullptr && !step->UsingBomb())
    {
        // A bomb is spent only on a ball it removes: in a chain step the touch selects as usual.
        if (selector->IsCanSelect(*ball))
        {
            selector->Select(ball);
        }
        return;
    }
    // Disarmed before the event goes out, so listeners already see the bomb as used.
    isBombSelected = false;
    OnBombUsed.Raise();
    if (_authored.m_BombUsedSfx != nullptr)
    {
        _authored.m_BombUsedSfx->Play();
    }
    if (step == nullptr)
    {
        BlastBall(ball);
        return;
    }
    if (step->UsingBomb())
    {
        BlastBall(ball);
        if (_authored.m_BombUsedSfx != nullptr)
        {
            _authored.m_BombUsedSfx->Play();
        }
        OnCompleteTutorial.Raise();
    }
}

void BallsManager::BlastBall(BallController* ball)
{
    // Copied before the ball is returned to the pool, because its row and column are still needed
    // to empty the cell.
    const Model::BallData data = ball->BallData();
    if (_authored.m_Blast != nullptr)
    {
        // Nine entries, row by row, with the tapped ball itself at index 4. For a ball at row 0,
        // column 0, entries 0 to 3 and 6 lie off the board and are null, so the position in the
        // list still tells the direction.
        std::vector<BallController*> around;
        for (std::int32_t row = data.Row() - 1; row <= data.Row() + 1; ++row)
        {
            for (std::int32_t column = data.Column() - 1; column <= data.Column() + 1; ++column)
            {
                around.push_back(_generator->GetBall(row, column)); // null off the board
            }
        }
        _authored.m_Blast->Play(*ball, around);
    }
    else
    {
        Burst(*ball);
    }
    // The effect above reads the ball where it lies, so the ball leaves only afterwards. FillBoard
    // comes last because it looks for columns with an empty cell.
    _generator->DestroyBallAt(data.Row(), data.Column());
    _generator->FillBoard();
}

// A negative index, one past the end or an empty entry is silent. The callers rely on this: they
// pass -1 for a chain too short to sound or when no sounds are set.
void BallsManager::PlayConnectionSound(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < _authored.m_ConnectionSFX.size())
    {
        if (Services::SFXConfig* sound = _authored.m_ConnectionSFX[static_cast<std::size_t>(index)])
        {
            sound->Play();
        }
    }
}

void BallsManager::OnBallSelected(BallController* ball)
{
    const int count = static_cast<int>(_authored.m_ConnectionSFX.size());
    const int n = selector->SelectedCount();
    // The sound climbs with the chain and then stays on the last one. With 5 sounds, a count of 2
    // plays index 0, 6 plays index 4, and 9 still plays index 4; a count of 1 gives -1, which is
    // silent.
    PlayConnectionSound(n - 2 < count ? n - 2 : count - 1);
    connector->Connect(ball);
    ball->SetHighlighted(true);
}

void BallsManager::OnBallDeselected(BallController* /*ball*/)
{
    const int count = static_cast<int>(_authored.m_ConnectionSFX.size());
    const int n = selector->SelectedCount();
    // The count still includes the ball that is leaving, hence 3 instead of 2: stepping back from
    // 4 balls plays index 1, the one that belongs to a chain of 3.
    PlayConnectionSound(n - 3 < count ? n - 3 : count - 1);
    connector->DisconnectLast();
    // The event names the touched ball; the one that leaves is still the selection's last.
    const auto selected = selector->SelectedBalls();
    if (selected && !selected->empty())
    {
        selected->back()->SetHighlighted(false);
    }
}

// Common end of every selection, collected or not. It works before Setup too, since only the flag
// and the counter are touched without a selector.
void BallsManager::EndSelection()
{
    _loopClosed = false;
    // Outdates a delayed loop collection: a loop closed at count 4 collects only if the count is
    // still 4 when its delay is over.
    ++_selectionCount;
    if (!selector)
    {
        return;
    }
    if (const auto selected = selector->SelectedBalls())
    {
        // Highlights go off while the selection can still be read; Complete ends it.
        for (BallController* ball : *selected)
        {
            ball->SetHighlighted(false);
        }
    }
    selector->Complete();
}

void BallsManager::Burst(const BallController& ball)
{
    _authored.m_Bursts->PlayAt(ball);
}

void BallsManager::OnChainComplete(BallController* ball)
{
    // A closed loop is final: the finger released on the closing ball touches it again, and that must
    // neither sound nor collect a second time.
    if (_loopClosed)
    {
        return;
    }
    // From here until EndSelection the release, further touches, the finger line and the move
    // check all hold back, so the loop stays as drawn during the delay.
    _loopClosed = true;
    // The loop closes the line onto itself; the stretch to the finger goes.
    connector->FollowFinger(std::nullopt);
    connector->Connect(ball);
    if (_authored.m_ChainConnectSFX != nullptr)
    {
        _authored.m_ChainConnectSFX->Play();
    }
    StartCoroutine(Services::Yielders::WaitAndDo(kLoopCollectDelay,
                                                 [this, selection = _selectionCount]
                                                 {
                                                     // A selection ended meanwhile (a replay) is not this
                                                     // loop. Through the release's check, so a lesson's chain
                                                     // step drawn as a square is done like any other.
                                                     if (selection == _selectionCount)
                                                     {
                                                         CheckSelectedBalls();
                                                     }
                                                 }))
        .Detach();
}

// Decides what a finished chain is worth, both on release and after a closed loop's delay. Outside
// a tutorial step, or with a single ball, it goes straight to collection, which merely ends a
// selection shorter than 2.
void BallsManager::CheckSelectedBalls()
{
    if (!selector || !connector)
    {
        return;
    }
    const auto selected = selector->SelectedBalls();
    if (!selected || selected->empty())
    {
        return;
    }
    const Model::Tutorial* step = CurrentTutorialStep();
    if (step == nullptr || selected->size() < 2)
    {
        CollectSelectedBalls();
        return;
    }
    connector->DisconnectAll();
    const std::size_t asked = step->ChainLength();
    if (selected->size() < asked || (step->IsLoop() && !_loopClosed))
    {
        // Tells listeners which demand failed. With 4 balls asked, a chain of 3 reports false; 4
        // balls on a loop step that were never joined up report true, so only the loop was
        // missing. It is worked out before EndSelection ends the selection.
        const bool longEnough = selected->size() >= asked;
        EndSelection();
        OnTutorialChainRefused.Raise(static_cast<std::int32_t>(asked), longEnough);
        return;
    }
    // Lights up the balls the step had dimmed. It runs before OnCompleteTutorial, so it cannot
    // undo what a listener sets on the balls in response.
    SetAllBallsInteraction(true);
    CollectSelectedBalls();
    EndSelection();
    OnCompleteTutorial.Raise();
}

void BallsManager::CollectSelectedBalls()
{
    if (!selector || !connector)
    {
        return;
    }
    connector->DisconnectAll();
    const auto selected = selector->SelectedBalls();
    if (selected && selected->size() >= 2)
    {
        // Read before the loop below, which gives the ball another parent and consumes it.
        Engine::Log::Info("Get Balls");
        // The score rises from the chain's last ball, where the finger let go, over the bursts.
        const Engine::Vector2 scoreAt = selected->back()->Rect().WorldPosition();
        const int scored = static_cast<int>(selected->size());
        OnGetScore.Raise(*selected);
        for (BallController* ball : *selected)
        {
            const Model::BallData data = ball->BallData();
            // RemoveBall only empties the cell and leaves the ball to this loop, which then hands
            // it to Consume with the pool. The burst is played before the ball changes parent,
            // while it still sits at its place on the board.
            _generator->RemoveBall(data.Row(), data.Column());
            Burst(*ball);
            ball->Rect().SetParent(&rectTransform(), false);
            ball->Consume(*pool);
        }
        _authored.m_Bursts->PlayScore(scoreAt, scored);
        // Called once after the whole chain is out, so each column's refill starts with all of the
        // chain's gaps in view.
        _generator->FillBoard();
    }
    EndSelection();
}

// Runs whenever a refill routine reports its end. Other columns may still be falling then, which
// is why the move check is only requested here.
void BallsManager::CompleteMove()
{
    OnMoveComplete.Raise();
    CheckForMoveAtRest();
}

void BallsManager::CheckForMoveAtRest()
{
    // Several requests before the next quiet moment merge into one check. The frame request makes
    // sure Update runs to see the flag even when nothing else is drawing.
    _moveCheckPending = true;
    runtime().RequestFrame();
}

// True when balls may be moved safely under the player's hand: no refill, shuffle, chain or closed
// loop is in progress and no cell is empty. ReshuffleIfDead depends on the last point, as it uses
// each cell's ball without a null test.
bool BallsManager::IsAtRest() const
{
    if (!_generator || !selector || _generator->IsAnimating() || _generator->IsRefilling() || _isShuffling ||
        selector->IsFirstSelected() || _loopClosed || _generator->GridBallControllers().empty())
    {
        return false;
    }
    for (const auto& row : _generator->GridBallControllers())
    {
        if (std::find(row.begin(), row.end(), nullptr) != row.end())
        {
            return false;
        }
    }
    return true;
}

// Looks for a possible move and, if there is none, carries out a plan that moves the existing
// balls and recolours some if needed. Cells are numbered row by row: with 5 columns, cell 7 is row
// 1, column 2. The plan's from[7] = 3 means that the ball from row 0, column 3 goes there.
void BallsManager::ReshuffleIfDead()
{
    // A lesson lays its board out cell by cell; it is never moved under the hand that points at it.
    if (HoldsTutorial())
    {
        return;
    }
    const auto& table = _generator->GridBallControllers();
    const std::int32_t rows = _generator->RowCount();
    const std::int32_t columns = _generator->ColumnCount();
    std::vector<Gameplay::BoardShuffler::Cell> cells;
    std::vector<BallController*> balls;
    cells.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (std::int32_t row = 0; row < rows; ++row)
    {
        for (BallController* ball : table[static_cast<std::size_t>(row)])
        {
            // The flag marks a ball as free to be moved. It is false for fixed, dimmed and special
            // balls.
            const Model::BallType type = ball->BallData().Type();
            cells.push_back(
                {type, !ball->IsFixed() && ball->IsBallActive() && type != Model::BallType::Special});
            balls.push_back(ball);
        }
    }
    if (Gameplay::BoardShuffler::HasMove(cells, columns))
    {
        return;
    }
    const auto plan = Gameplay::BoardShuffler::MakePlan(cells, columns);
    if (!plan)
    {
        // Nothing to do until the board changes (a bomb, a special ball leaving): trying again now would
        // find the same board.
        Engine::Log::Info(kNoMoveLine);
        return;
    }
    Engine::Log::Info(kShuffledLine);
    Gameplay::BallsGenerator::Table moved(table.size());
    auto& tweens = runtime().tweens();
    for (std::int32_t row = 0; row < rows; ++row)
    {
        for (std::int32_t column = 0; column < columns; ++column)
        {
            const auto cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                              static_cast<std::size_t>(column);
            BallController* ball = balls[static_cast<std::size_t>(plan->from[cell])];
            moved[static_cast<std::size_t>(row)].push_back(ball);
            // A ball that keeps its cell needs no new position, parent or flight.
            if (static_cast<std::size_t>(plan->from[cell]) == cell)
            {
                continue;
            }
            Model::BallData data = ball->BallData();
            data.SetupGridPos(row, column);
            ball->SetBallData(data);
            // Shown where it was, it flies to its new cell.
            ball->Rect().SetParent(grid->GetPointRect(row, column), true);
            // An older tween on the ball would pull against the flight to its new anchor.
            tweens.Kill(ball->gameObject());
            tweens.AnchorPos(ball->Rect(), {0.0f, 0.0f}, kShuffleDuration).SetEase(Engine::Ease::InOutQuad);
        }
    }
    std::vector<BallController*> flat;
    flat.reserve(balls.size());
    for (const auto& row : moved)
    {
        flat.insert(flat.end(), row.begin(), row.end());
    }
    // The table and the flat list must hold the same balls in the same order, so they are replaced
    // together. The local table refers to the generator's own grid and no longer shows the old
    // layout after this.
    _generator->SetGridBallControllers(std::move(moved));
    _generator->SetBallControllers(std::move(flat));
    // Has to follow the new table, because SetBallConfig finds its ball through the generator's
    // grid. Cell 7 with 5 columns becomes 7 / 5 = 1 and 7 % 5 = 2. A type without a configuration
    // is skipped.
    for (const auto& [cell, type] : plan->recolour)
    {
        const auto found = std::find_if(_authored.m_BallConfigs.begin(), _authored.m_BallConfigs.end(),
                                        [type = type](const Model::BallConfig& config)
                                        { return config.BallData().Type() == type; });
        if (found != _authored.m_BallConfigs.end())
        {
            SetBallConfig(cell / columns, cell % columns, *found);
        }
    }
    // Keeps touches, the hint and another move check away until EndShuffle clears it.
    _isShuffling = true;
    StartCoroutine(EndShuffle()).Detach();
}

// Waits as long as the flights last, then asks for another check, so the shuffled board is itself
// tested for a move.
Engine::Routine BallsManager::EndShuffle()
{
    co_await Services::Yielders::Get(kShuffleDuration);
    _isShuffling = false;
    CheckForMoveAtRest();
}

void BallsManager::Update()
{
    if (!_generator)
    {
        return;
    }
    const Engine::Input& input = runtime().input();
    if (input.GetMouseButtonDown(0))
    {
        // Clearing the flag lets the hint run out: AnimateChain reads it only between passes, so a
        // pass already under way still pulses its remaining balls.
        OnPressDown.Raise();
        isChainAnimating = false;
    }
    if (input.GetMouseButtonUp(0))
    {
        OnPressUp.Raise();
        // Each release restarts the wait. If the second hint time were 5 seconds, a release at 20
        // would allow the hint after 25.
        animationTime = Now() + _authored.m_SecondChainAnimationTime;
    }
    FollowFinger(input);
    if (_moveCheckPending && IsAtRest())
    {
        // Cleared before the check, so a board that cannot be helped is not examined again every
        // frame.
        _moveCheckPending = false;
        ReshuffleIfDead();
    }
    if (Now() > animationTime && !isChainAnimating && !input.GetMouseButton(0) && !HoldsTutorial() &&
        !_isShuffling)
    {
        isChainAnimating = true;
        // The largest float stands for no hint planned. It holds until a release or StartGame sets
        // a real time, so one hint does not start another.
        animationTime = std::numeric_limits<float>::max();
        if (animationPlayer.IsSet())
        {
            StopCoroutine(animationPlayer);
        }
        animationPlayer = StartCoroutine(AnimateChain(_generator->FindLongestChain()));
    }
    if (!isChainAnimating && Now() <= animationTime && animationTime < std::numeric_limits<float>::max())
    {
        // The hint's moment is watched here, not waited for: a sleeping window must still wake for it.
        runtime().RequestFrameAt(static_cast<double>(animationTime) + 0.001);
    }
}

void BallsManager::FollowFinger(const Engine::Input& input)
{
    if (!connector || !selector)
    {
        return;
    }
    // Once a loop is closed this is false even with the finger down, so the loose end is not drawn
    // again during the delay.
    const bool drawing = selector->IsFirstSelected() && input.GetMouseButton(0) && !_loopClosed;
    // The line is touched only when drawing begins or the finger has moved; a finger at rest costs
    // no update.
    if (drawing && (!_followingFinger || input.mousePosition() != _finger))
    {
        _finger = input.mousePosition();
        connector->FollowFinger(_finger);
    }
    else if (!drawing && _followingFinger)
    {
        connector->FollowFinger(std::nullopt);
    }
    _followingFinger = drawing;

    Engine::Text* counter = _authored.m_ChainCounter;
    if (counter == nullptr)
    {
        return;
    }
    const int count = drawing ? selector->SelectedCount() : 0;
    if (count >= kCounterFrom)
    {
        if (count != _countShown)
        {
            counter->SetText(std::to_string(count));
        }
        Engine::RectTransform& rect = counter->rectTransform();
        // The finger's position is converted into the space of the counter's parent, so the
        // counter must have one.
        rect.SetAnchoredPosition(rect.parent()->InverseTransformPoint(_finger) + kCounterOffset);
        counter->gameObject().SetActive(true);
    }
    else if (_countShown >= kCounterFrom)
    {
        counter->gameObject().SetActive(false);
    }
    // Kept below the threshold too, so a count that drops and climbs back sets the text again, and
    // the counter is hidden just once.
    _countShown = count;
}

// Pulses the chain ball by ball, pass after pass, until a press clears the flag. The list is taken
// by value because the routine outlives the call that started it; an empty chain ends it at once.
Engine::Routine BallsManager::AnimateChain(std::vector<BallController*> chain)
{
    for (;;)
    {
        if (!isChainAnimating || chain.empty())
        {
            co_return;
        }
        for (BallController* ball : chain)
        {
            ball->Pulse(kHintScale, kHintPulseDuration);
            co_await Services::Yielders::Get(kHintBallDelay);
        }
        co_await Services::Yielders::Get(kHintPassDelay);
    }
}

} // namespace Managers
