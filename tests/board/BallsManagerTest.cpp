/*
 * GoogleTest cases play a ball board through simulated pointer input and simulated time, then
 * check what was selected, collected, refilled, drawn, logged and reported. The main fixture
 * builds a board and subscribes to the manager's events; the callbacks turn them into recorded
 * cells, times and counters that the tests compare with expected values. A typical test paints a
 * known pattern, drags a chain or arms a bomb, checks the immediate result, and runs frames until
 * the board rests. That order matters: touches during a refill are dropped, so a test that goes on
 * to a second collection waits for rest first. A smaller fixture at the end sets up a manager
 * whose parts were left empty.
 */
#include "support/BoardFixture.h"

#include "board/BallsSelector.h"
#include "board/BurstPool.h"
#include "board/CollectBurst.h"
#include "board/LevelConfig.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace
{

using Model::BallType;
using Cells = std::vector<std::pair<int, int>>;

// Tests read the recorded events from the protected members and never subscribe for scores, moves,
// bombs or tutorial steps themselves. GoogleTest makes a new fixture object per test, so the
// counters start at zero each time, but they keep adding up across the cases of a loop inside one
// test.
class BallsManagerTest : public BoardFixture
{
protected:
    void SetUp() override
    {
        // The board has to exist before Listen, which subscribes through board.balls.
        BuildBoard();
        Listen();
    }

    void Listen()
    {
        // The cells are copied while the event is being raised. Keeping the ball pointers would
        // not do, because a collected ball leaves the board at once and the balls above it take
        // over its cell.
        _connections.emplace_back(board.balls->OnGetScore.Subscribe(
            [this](const auto& chain)
            {
                Cells cells;
                for (const auto* ball : chain)
                {
                    cells.emplace_back(ball->BallData().Row(), ball->BallData().Column());
                }
                scores.push_back(cells);
                // Pushed together with the cells, so the same index belongs to the same
                // collection. A test that clears scores without clearing this list loses that
                // pairing.
                scoreTimes.push_back(runtime.time().time());
            }));
        _connections.emplace_back(board.balls->OnMoveComplete.Subscribe([this] { ++moves; }));
        _connections.emplace_back(board.balls->OnBombUsed.Subscribe([this] { ++bombs; }));
        _connections.emplace_back(board.balls->OnCompleteTutorial.Subscribe([this] { ++tutorialSteps; }));
    }

    /** the sounds heard since the capture started, by config name */
    std::vector<std::string> Heard() const
    {
        std::vector<std::string> heard;
        const std::string prefix = "Add SFX Player to ";
        for (const auto& line : capture.Lines())
        {
            // rfind with start position 0 can match at the very beginning of the line only, which
            // makes it a starts-with test that doesn't search the rest of the text.
            if (line.text.rfind(prefix, 0) == 0)
            {
                // The name runs from the end of the prefix to the next space. The prefix has 18
                // characters, so in "Add SFX Player to Chain x" the space is found at 23 and 23 -
                // 18 = 5 characters give "Chain". Without a later space, find returns npos and
                // substr cuts the huge count down to the end of the line.
                heard.push_back(
                    line.text.substr(prefix.size(), line.text.find(' ', prefix.size()) - prefix.size()));
            }
        }
        return heard;
    }

    // Cells come in the order the selector holds its balls, so comparisons check the order of the
    // chain as well as its members. An empty optional counts as an empty selection. value_or
    // returns its own vector, which the range-for keeps alive until the loop ends.
    Cells Selection() const
    {
        Cells cells;
        for (const auto* ball :
             board.balls->Selector()->SelectedBalls().value_or(std::vector<Gameplay::BallController*>{}))
        {
            cells.emplace_back(ball->BallData().Row(), ball->BallData().Column());
        }
        return cells;
    }

    static Model::LevelConfig Tutorial(std::vector<Model::Tutorial> steps, bool isTutorial = true)
    {
        // A named empty optional: g++ -O3 with the sanitizers sees a temporary one as maybe uninitialised.
        const std::optional<Model::BallConfig> noBall;
        return Model::LevelConfig(0, {}, false, isTutorial, false, noBall, {}, std::move(steps));
    }

    // Builds a step whose cells are the first ones of row 0: length 3 gives (0,0), (0,1), (0,2).
    // The tests rely on a shorter chain being dropped under such a step. The length must not be
    // negative, since the cast would turn it into a huge size for reserve.
    static Model::Tutorial ChainStep(int length)
    {
        std::vector<Model::GridPosition> cells;
        cells.reserve(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i)
        {
            cells.push_back({0, i});
        }
        return Model::Tutorial({}, false, {}, "key", false, Model::Tutorial::AnimationType::None, cells);
    }

    // Differs from a chain step by the fifth argument being true. Without cells the step completes
    // as soon as the bomb is armed; with a cell it completes on the blast.
    static Model::Tutorial BombStep(bool withCells)
    {
        std::vector<Model::GridPosition> cells;
        if (withCells)
        {
            cells.push_back({0, 0});
        }
        return Model::Tutorial({}, false, {}, "key", true, Model::Tutorial::AnimationType::None, cells);
    }

    /** every ball in the scene, on the board or in the pool */
    std::vector<Gameplay::BallController*> AllBalls()
    {
        std::vector<Gameplay::BallController*> all;
        // A std::function held by name, because a lambda declared with auto cannot call itself by
        // that name. The walk doesn't test whether an object is active, so the idle balls of the
        // pool are found too.
        std::function<void(const Engine::GameObject&)> walk = [&](const Engine::GameObject& object)
        {
            if (auto* ball = object.GetComponent<Gameplay::BallController>())
            {
                all.push_back(ball);
            }
            for (const auto& child : object.children())
            {
                walk(*child);
            }
        };
        for (const auto& root : runtime.scene().roots())
        {
            walk(*root);
        }
        return all;
    }

    /** the cells whose balls show the selection glow */
    Cells Glowing()
    {
        // The scan goes row by row from row 0, so the result is in cell order and not in selection
        // order. Expected lists have to be written the same way.
        Cells cells;
        for (int row = 0; row < Rows(); ++row)
        {
            for (int column = 0; column < Columns(); ++column)
            {
                if (Ball(row, column) != nullptr && Ball(row, column)->IsHighlighted())
                {
                    cells.emplace_back(row, column);
                }
            }
        }
        return cells;
    }

    // Goes further than Glowing: it also covers pooled balls, and looks at the glow object as well
    // as at the flag. A glow left on a collected ball would go unseen on the board until the ball
    // is used again. Every ball needs a "Glow" child, as the result of Find is dereferenced.
    bool NoBallGlows()
    {
        for (const auto* ball : AllBalls())
        {
            if (ball->IsHighlighted() || ball->gameObject().Find("Glow")->activeSelf())
            {
                return false;
            }
        }
        return true;
    }

    // Keeps the order of the effects' own list, which one test matches index by index with the
    // collected cells.
    std::vector<const Gameplay::CollectBurst*> PlayingBursts() const
    {
        std::vector<const Gameplay::CollectBurst*> playing;
        for (const auto* burst : board.effects->Bursts())
        {
            if (burst->IsPlaying())
            {
                playing.push_back(burst);
            }
        }
        return playing;
    }

    // Made with the fixture, before SetUp runs, so it may already hold lines from building the
    // board. Tests that compare Heard() with an exact list clear it first.
    Engine::LogCapture capture;
    std::vector<Cells> scores;
    std::vector<double> scoreTimes;
    int moves = 0;
    int bombs = 0;
    int tutorialSteps = 0;

private:
    // Declared last, so destroyed first: the subscriptions go before the vectors and counters
    // their callbacks write to.
    std::vector<Engine::ScopedConnection> _connections;
};

TEST_F(BallsManagerTest, ReleasingOneBallCollectsNothing)
{
    Press(0, 0);
    EXPECT_EQ(Selection(), (Cells{{0, 0}}));
    Release();
    EXPECT_TRUE(scores.empty());
    EXPECT_TRUE(Selection().empty());
    EXPECT_FALSE(generator().IsRefilling());
    // Gives a refill that began late the time to show up as a completed move.
    Seconds(1.0);
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(board.line->enabled());
    EXPECT_FALSE(capture.Contains("Get Balls"));
}

TEST_F(BallsManagerTest, ReleasingAChainCollectsItAndRefillsEveryColumnItTouched)
{
    // The strings run from the top row down, so the last of the seven is row 0 and a shorter list
    // paints the top rows only. The B and G checkerboard puts no two equal balls side by side or
    // above each other, which leaves the reds as the one chain to draw.
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRGBG"});
    Chain({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "Get Balls"));
    // Checked before any further time passes: the release itself reports the score, while the
    // refill takes more frames.
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores.front(), (Cells{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_FALSE(board.line->enabled());
    ASSERT_TRUE(RunUntilRest());
    // One end of move per refilled column.
    EXPECT_EQ(moves, 3);
    EXPECT_TRUE(IsFullAndAtRest());
}

TEST_F(BallsManagerTest, TheLineFollowsTheSelectionAndRunsOnFromTheLastBallToTheFinger)
{
    Paint({"RRRRRR"});
    // The line stores its points in the board's local space, whereas cell and finger positions are
    // world positions, so these need converting before they are compared.
    const auto local = [this](Engine::Vector2 world)
    { return board.root->rectTransform().InverseTransformPoint(world); };
    Press(6, 0);
    // From the first ball on, the line's last point is the finger.
    EXPECT_TRUE(board.line->enabled());
    // One point per selected ball plus one for the finger: 1 + 1 = 2 here, 3 with two balls, 4
    // with three.
    EXPECT_EQ(board.line->points().size(), 2u);
    const Engine::Color lineColor = ConfigOf(BallType::Red).BallData().LineColor();
    EXPECT_EQ(board.line->color(), lineColor.WithAlpha(lineColor.a * 0.85f));
    Move(6, 1);
    EXPECT_EQ(board.line->points().size(), 3u);
    // Halfway between two cells the finger adds no ball, so the count stays at 3 and the last
    // point alone moves away from the ball at (6,1).
    const Engine::Vector2 between = (CellPosition(6, 1) + CellPosition(5, 1)) * 0.5f;
    runtime.input().QueuePointerMove(between);
    Frames(1);
    ASSERT_EQ(board.line->points().size(), 3u);
    EXPECT_EQ(board.line->points()[1], local(CellPosition(6, 1)));
    EXPECT_EQ(board.line->points()[2], local(between));
    Move(6, 2);
    EXPECT_EQ(board.line->points().size(), 4u);
    // Returning to the ball before the last takes the last one off the chain: from 3 + 1 points
    // down to 2 + 1.
    Move(6, 1);
    EXPECT_EQ(board.line->points().size(), 3u);
    Release();
    EXPECT_FALSE(board.line->enabled());
}

TEST_F(BallsManagerTest, AChainCounterByTheFingerShowsTheLengthFromThreeBallsUp)
{
    Paint({"RRRRRR"});
    // Fetched once and kept by reference; the counter is switched on and off rather than made
    // anew, so the same object answers for the whole test.
    const Engine::GameObject& counter = *board.root->Find("ChainCounter");
    const auto shown = [&] { return counter.GetComponent<Engine::Text>()->text(); };
    Press(6, 0);
    Move(6, 1);
    EXPECT_FALSE(counter.activeSelf());
    Move(6, 2);
    ASSERT_TRUE(counter.activeSelf());
    EXPECT_EQ(shown(), "3");
    // Above the finger, which sits on the last ball.
    EXPECT_NEAR(counter.rectTransform().WorldPosition().x, CellPosition(6, 2).x, 0.5f);
    EXPECT_GT(counter.rectTransform().WorldPosition().y, CellPosition(6, 2).y);
    Move(6, 3);
    EXPECT_EQ(shown(), "4");
    Move(6, 2);
    EXPECT_EQ(shown(), "3");
    // Going below three hides the counter, and the next step back up to three has to bring it out
    // again.
    Move(6, 1);
    EXPECT_FALSE(counter.activeSelf());
    Move(6, 2);
    EXPECT_TRUE(counter.activeSelf());
    Release();
    EXPECT_FALSE(counter.activeSelf());
}

TEST_F(BallsManagerTest, EachLengthPlaysItsConnectionSoundAndLongChainsKeepTheLast)
{
    // With the whole board red, a colour mismatch cannot interrupt the long path.
    for (int row = 0; row < Rows(); ++row)
    {
        for (int column = 0; column < Columns(); ++column)
        {
            board.balls->SetBallConfig(row, column, ConfigOf(BallType::Red));
        }
    }
    // A snake through the two bottom rows and up: 13 balls.
    Cells path;
    // The path is 6 + 6 + 1 cells, each next to the one before and none visited twice, so it
    // neither steps back nor closes a loop.
    for (int column = 0; column < 6; ++column)
    {
        path.emplace_back(0, column);
    }
    for (int column = 5; column >= 0; --column)
    {
        path.emplace_back(1, column);
    }
    path.emplace_back(2, 0);
    capture.Clear();
    Press(path[0].first, path[0].second);
    EXPECT_TRUE(Heard().empty()); // the first ball is silent
    for (std::size_t i = 1; i < path.size(); ++i)
    {
        Move(path[i].first, path[i].second);
    }
    // Twelve sounds for thirteen balls. A chain of n balls plays number n - 2, held at 9: the
    // second ball plays Connect0, the eleventh Connect9, and the twelfth and thirteenth repeat
    // Connect9.
    const std::vector<std::string> expected{"Connect0", "Connect1", "Connect2", "Connect3",
                                            "Connect4", "Connect5", "Connect6", "Connect7",
                                            "Connect8", "Connect9", "Connect9", "Connect9"};
    EXPECT_EQ(Heard(), expected);
    Release();
}

TEST_F(BallsManagerTest, SteppingBackPlaysTheSoundOfTheShorterChain)
{
    Paint({"RRRRRR"});
    Press(6, 0);
    Move(6, 1);
    Move(6, 2);
    // Drops the sounds of building the chain, so what remains comes from the step back alone. Two
    // balls are left, which gives Connect0 again.
    capture.Clear();
    Move(6, 1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Connect0"}));
    EXPECT_EQ(Selection(), (Cells{{6, 0}, {6, 1}}));
    Release();
}

TEST_F(BallsManagerTest, ClosingASquareCollectsItAfterAShortDelayWhileTheFingerIsDown)
{
    // The last two strings put a red two-by-two square in the bottom left corner, rows 0 and 1 and
    // columns 0 and 1.
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "RRGBGB", "RRBGBG"});
    Press(0, 0);
    Move(0, 1);
    Move(1, 1);
    Move(1, 0);
    capture.Clear();
    const double closed = runtime.time().time();
    // Touching the first ball again with four selected closes the loop. The line then has five
    // points, the four balls and the first once more, in place of a finger point.
    Move(0, 0);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Chain"}));
    // The line closes back onto the first ball.
    ASSERT_EQ(board.line->points().size(), 5u);
    EXPECT_EQ(board.line->points().front(), board.line->points().back());
    EXPECT_TRUE(scores.empty());
    // Longer than the 0.15 s delay, so the collection has to have come by now. The first ball was
    // touched twice but is expected once in the result.
    Seconds(0.2);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores.front(), (Cells{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    // The tolerance is about 0.017 s, so a delay between roughly 0.133 s and 0.167 s passes.
    EXPECT_NEAR(scoreTimes.front() - closed, 0.15, 2.0 / 120.0);
    // The button still being down shows that the delay triggered the collection and not a release.
    // The release that follows must not collect a second time.
    EXPECT_TRUE(runtime.input().GetMouseButton(0));
    Release();
    EXPECT_EQ(scores.size(), 1u);
    ASSERT_TRUE(RunUntilRest());
    EXPECT_TRUE(IsFullAndAtRest());
}

TEST_F(BallsManagerTest, ReleasingOnTheBallThatClosedALoopSoundsAndCollectsItOnce)
{
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "RRGBGB", "RRBGBG"});
    Press(0, 0);
    Move(0, 1);
    Move(1, 1);
    Move(1, 0);
    capture.Clear();
    Move(0, 0);
    // The release lands on the closing ball: a click on it, then the button's release.
    Release();
    // Waits past the closing delay, so a second collection by the pending timer would be counted
    // in scores.
    Seconds(0.3);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Chain"}));
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores.front(), (Cells{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    ASSERT_TRUE(RunUntilRest());
    EXPECT_TRUE(IsFullAndAtRest());
}

TEST_F(BallsManagerTest, AQuickFingerSelectsEveryBallItPasses)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> steps; // one pointer event each, after the press on 0 0
        Cells selected;
    };
    // A jump from column 0 to column 3 has to pick up columns 1 and 2 as well. In the last case
    // the way back passes columns 2 and 1, which takes balls 3 and 2 off again and leaves two.
    const std::vector<Case> cases{
        {"one cell per event", {{0, 1}, {0, 2}}, {{0, 0}, {0, 1}, {0, 2}}},
        {"a flick over three cells in one event", {{0, 3}}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"a flick out and back", {{0, 3}, {0, 1}}, {{0, 0}, {0, 1}}},
    };
    for (const Case& c : cases)
    {
        // Painted anew for each case, because the collection and refill of the case before changed
        // the board. Clearing the scores lets each case expect exactly one.
        Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRRBG"});
        scores.clear();
        Press(0, 0);
        for (const auto& [row, column] : c.steps)
        {
            Step(row, column);
        }
        EXPECT_EQ(Selection(), c.selected) << c.name;
        Release();
        ASSERT_EQ(scores.size(), 1u) << c.name;
        EXPECT_EQ(scores.front(), c.selected) << c.name;
        ASSERT_TRUE(RunUntilRest()) << c.name;
    }
}

TEST_F(BallsManagerTest, TwoSpecialBallsCollectedInOneFrameLeaveThePoolAndTheBoardInStep)
{
    // Columns 3 and 4 settle in the same frame; each one's check finds a special ball in column 2,
    // the second only because the first check's refill has just moved it to the bottom.
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBSBGB", "BGSRRB"});
    Chain({{0, 3}, {0, 4}});
    ASSERT_EQ(scores.size(), 1u);
    ASSERT_TRUE(RunUntilRest());
    EXPECT_TRUE(IsFullAndAtRest());
    for (int row = 0; row < Rows(); ++row)
    {
        for (int column = 0; column < Columns(); ++column)
        {
            EXPECT_NE(Kind(row, column), BallType::Special) << row << " " << column;
        }
    }
    // Every ball out of the pool is on the board.
    EXPECT_EQ(board.pool->BallsInPlay(), Rows() * Columns());
    // A ball must be active exactly when it is on the board. This finds a ball left visible after
    // it went back to the pool, and also one that was put away while still filling a cell.
    std::set<const Gameplay::BallController*> onBoard;
    for (int row = 0; row < Rows(); ++row)
    {
        for (int column = 0; column < Columns(); ++column)
        {
            onBoard.insert(Ball(row, column));
        }
    }
    for (const auto* ball : AllBalls())
    {
        EXPECT_EQ(ball->gameObject().activeSelf(), onBoard.contains(ball));
    }
}

TEST_F(BallsManagerTest, ArmingTheBombTwiceDisarmsItAndReportsNothing)
{
    controller->UseBomb();
    EXPECT_TRUE(board.balls->IsBombSelected());
    // Arming works as a toggle. OnBombUsed reports a blast, not the arming, so its count stays at
    // zero.
    controller->UseBomb();
    EXPECT_FALSE(board.balls->IsBombSelected());
    EXPECT_EQ(bombs, 0);
    EXPECT_EQ(tutorialSteps, 0);
}

TEST_F(BallsManagerTest, ABombBlastsTheTappedBallOnly)
{
    const int bombsBefore = controller->CurrentBombsCount();
    // Both pointers are taken before the blast, since afterwards the same cell gives a different
    // ball.
    auto* target = Ball(3, 2);
    auto* above = Ball(4, 2);
    controller->UseBomb();
    capture.Clear();
    Tap(3, 2);
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Bomb"}));
    EXPECT_TRUE(scores.empty());
    EXPECT_FALSE(target->gameObject().activeSelf());
    // The ball above owns the cell right after the tap, before any frames are run for the fall:
    // the grid changes first and the movement on screen follows.
    EXPECT_EQ(Ball(3, 2), above);
    EXPECT_FALSE(board.balls->IsBombSelected());
    EXPECT_EQ(controller->CurrentBombsCount(), bombsBefore - 1);
    EXPECT_EQ(flow->DataManager()->Data().BombsCount(), bombsBefore - 1);
    ASSERT_TRUE(RunUntilRest());
    // A single column was refilled, hence one completed move, against three for a chain across
    // three columns.
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(IsFullAndAtRest());
}

TEST_F(BallsManagerTest, TouchesDuringARefillAreDroppedAndTheBombStaysArmed)
{
    // Starts a refill without a touch, so neither a score nor a bomb is counted beforehand.
    generator().DestroyBallAt(0, 0);
    generator().FillBoard();
    controller->UseBomb();
    auto* ball = Ball(3, 4);
    Tap(3, 4);
    EXPECT_TRUE(board.balls->IsBombSelected());
    EXPECT_EQ(bombs, 0);
    EXPECT_TRUE(ball->gameObject().activeSelf());
    ASSERT_TRUE(RunUntilRest());
    // The same tap now spends the bomb, which shows that the refill was what held it back.
    Tap(3, 4);
    EXPECT_EQ(bombs, 1);
}

TEST_F(BallsManagerTest, NoTouchReachesTheBoardWhileAnyColumnStillRefills)
{
    // Column 0 loses its top ball (a quick refill), column 3 its bottom ball (a slow one).
    generator().DestroyBallAt(Rows() - 1, 0);
    generator().DestroyBallAt(0, 3);
    generator().FillBoard();
    bool sawGap = false;
    while (generator().IsRefilling())
    {
        // Looks for frames in which nothing moves but the refill isn't over. A touch there, even
        // in column 5 that neither refill concerns, must select nothing.
        if (!generator().IsAnimating())
        {
            sawGap = true;
            Press(2, 5);
            EXPECT_TRUE(Selection().empty());
            Release();
        }
        Frames(1);
    }
    // Without this the test would pass even if no such frame ever came up and nothing had been
    // touched.
    EXPECT_TRUE(sawGap);
    EXPECT_TRUE(IsFullAndAtRest());
}

TEST_F(BallsManagerTest, TheIdleHintPulsesTheLongestChainBallByBall)
{
    const auto chain = generator().FindLongestChain();
    // The second ball of the chain is read below, so a shorter chain has to stop the test here.
    ASSERT_GE(chain.size(), 2u);
    Seconds(4.9);
    EXPECT_FALSE(board.balls->IsChainAnimating());
    EXPECT_EQ(chain[0]->Rect().localScale(), (Engine::Vector2{1.0f, 1.0f}));
    // Brings the time to 5.1 s. The hint starts at 5 s, so the first ball is about 0.1 s into its
    // pulse while the second has barely begun.
    Seconds(0.2);
    EXPECT_TRUE(board.balls->IsChainAnimating());
    EXPECT_GT(chain[0]->Rect().localScale().x, 1.0f);
    // The next ball starts 0.1 s after the one before.
    const float firstNow = chain[0]->Rect().localScale().x;
    const float secondNow = chain[1]->Rect().localScale().x;
    EXPECT_GT(firstNow, secondNow);
    Seconds(0.5);
    EXPECT_NEAR(chain[0]->Rect().localScale().x, 1.0f, 1e-3f);
}

TEST_F(BallsManagerTest, TheHintRepeatsItsPassTwoSecondsAfterTheLastBall)
{
    const auto chain = generator().FindLongestChain();
    ASSERT_GE(chain.size(), 2u);
    const double n = static_cast<double>(chain.size());
    std::vector<double> starts;
    float peak = 0.0f;
    bool growing = false;
    // 1440 frames, meant as 12 s at 120 frames a second. With a chain of 4 the last ball starts at
    // 5.3 s and again 2.4 s later at 7.7 s, so two passes fit easily.
    for (int frame = 0; frame < 120 * 12; ++frame)
    {
        Frames(1);
        const float scale = chain.back()->Rect().localScale().x;
        peak = std::max(peak, scale);
        // Counts a pulse once, in the frame where the scale first rises above 1. The small margin
        // keeps rounding errors from being taken for a pulse.
        if (scale > 1.0f + 1e-4f && !growing)
        {
            starts.push_back(runtime.time().time());
        }
        growing = scale > 1.0f + 1e-4f;
    }
    ASSERT_GE(starts.size(), 2u);
    // The last ball starts (n - 1) x 0.1 s into a pass; passes are n x 0.1 s + 2 s apart.
    EXPECT_NEAR(starts[0], 5.0 + (n - 1.0) * 0.1, 3.0 / 120.0);
    EXPECT_NEAR(starts[1] - starts[0], n * 0.1 + 2.0, 3.0 / 120.0);
    EXPECT_NEAR(peak, 1.2f, 0.01f);
}

TEST_F(BallsManagerTest, APressEndsTheHintAfterItsPassAndAReleaseRestartsTheWait)
{
    const auto chain = generator().FindLongestChain();
    Seconds(5.2);
    ASSERT_TRUE(board.balls->IsChainAnimating());
    // Press on a ball that cannot chain with anything, far from the hint.
    Press(0, 0);
    Release();
    // The flag drops at once, although balls already pulsing still finish their pass.
    EXPECT_FALSE(board.balls->IsChainAnimating());
    // The current pass finishes; no new pass starts.
    Seconds(0.4 + 0.1 * static_cast<double>(chain.size()) + 2.5);
    for (const auto* ball : chain)
    {
        EXPECT_NEAR(ball->Rect().localScale().x, 1.0f, 1e-3f);
    }
    Seconds(1.0);
    for (const auto* ball : chain)
    {
        EXPECT_NEAR(ball->Rect().localScale().x, 1.0f, 1e-3f);
    }
    EXPECT_FALSE(board.balls->IsChainAnimating());
    // Ten seconds after the release it starts again.
    Seconds(10.0 - (0.4 + 0.1 * static_cast<double>(chain.size()) + 3.5) + 0.2);
    EXPECT_TRUE(board.balls->IsChainAnimating());
}

TEST_F(BallsManagerTest, TheHintWaitsWhileTheButtonIsHeld)
{
    Press(0, 0);
    // Longer than the 5 s after which an untouched board shows its hint.
    Seconds(6.0);
    EXPECT_FALSE(board.balls->IsChainAnimating());
    Release();
    // The ten seconds count from the release and not from the press: nothing at 9.9 s, the hint at
    // 10.1 s.
    Seconds(9.9);
    EXPECT_FALSE(board.balls->IsChainAnimating());
    Seconds(0.2);
    EXPECT_TRUE(board.balls->IsChainAnimating());
}

TEST_F(BallsManagerTest, ATutorialShowsNoHint)
{
    const auto config = Tutorial({ChainStep(3)});
    board.balls->SetLevelOptions(config);
    // An ordinary board would have started its hint at 5 s.
    Seconds(6.0);
    EXPECT_FALSE(board.balls->IsChainAnimating());
}

TEST_F(BallsManagerTest, ATutorialChainStepDropsShortChainsAndCompletesOnLongEnoughOnes)
{
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRRBG"});
    const auto config = Tutorial({ChainStep(3)});
    board.balls->SetLevelOptions(config);
    // Every ball is switched off first, then the four reds of the bottom row are switched back on,
    // so a chain can run through those alone.
    board.balls->SetAllBallsInteraction(false);
    for (int column = 0; column < 4; ++column)
    {
        board.balls->SetBallInteraction(0, column, true); // the step's balls, as the tutorial lights them
    }
    // Two balls are fewer than the step's three: the selection ends without a score and the step
    // stays open for the next try.
    Chain({{0, 0}, {0, 1}});
    EXPECT_TRUE(scores.empty());
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(tutorialSteps, 0);
    EXPECT_FALSE(board.line->enabled());
    Chain({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(scores.size(), 1u);
    EXPECT_EQ(tutorialSteps, 1);
    // The check makes every ball active again.
    EXPECT_FALSE(Ball(5, 5)->gameObject().Find("NonInactiveOverlay")->activeSelf());
}

TEST_F(BallsManagerTest, ATutorialBombStepCompletesOnArmingOrOnTheBlast)
{
    const auto buttonStep = Tutorial({BombStep(false)});
    board.balls->SetLevelOptions(buttonStep);
    controller->UseBomb();
    EXPECT_EQ(tutorialSteps, 1);
    // Disarms the bomb again, so that the next step begins unarmed and its UseBomb arms instead of
    // toggling off.
    controller->UseBomb();

    const auto blastStep = Tutorial({BombStep(true)});
    board.balls->SetLevelOptions(blastStep);
    controller->UseBomb();
    // Still 1: a step with cells is not completed by arming.
    EXPECT_EQ(tutorialSteps, 1);
    // Cleared after arming, so the list holds the sounds of the tap and its blast. Two are
    // expected under this step, against one for a blast outside a tutorial.
    capture.Clear();
    auto* target = Ball(2, 2);
    Tap(2, 2);
    EXPECT_FALSE(target->gameObject().activeSelf());
    EXPECT_EQ(tutorialSteps, 2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Bomb", "Bomb"}));
}

TEST_F(BallsManagerTest, ABombDuringAStepThatTeachesChainsIsNotSpentAndTheTouchSelects)
{
    const auto config = Tutorial({ChainStep(3)});
    board.balls->SetLevelOptions(config);
    controller->UseBomb();
    auto* target = Ball(2, 2);
    // Press and release are separate here so that the selection can be read in between. The touch
    // on the board begins a chain even though the bomb was armed.
    Press(2, 2);
    EXPECT_EQ(Selection(), (Cells{{2, 2}}));
    Release();
    EXPECT_EQ(bombs, 0);
    EXPECT_TRUE(target->gameObject().activeSelf());
    EXPECT_FALSE(generator().IsRefilling());
}

TEST_F(BallsManagerTest, AConfigurationWithoutACurrentStepPlaysLikeNone)
{
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRRBG"});
    struct Case
    {
        const char* name;
        Model::LevelConfig config;
        int tutorialIndex;
    };
    // Three ways to have no current step: not a tutorial, an index of 2 where the two steps have
    // indices 0 and 1, and an empty list of steps.
    const Case cases[] = {
        {"fixed balls only", Tutorial({}, false), 0},
        {"tutorial past its last step", Tutorial({ChainStep(3), BombStep(true)}), 2},
        {"tutorial without steps", Tutorial({}), 0},
    };
    for (const Case& c : cases)
    {
        board.balls->SetLevelOptions(c.config);
        controller->SetTutorialIndex(c.tutorialIndex);
        // The counters run on through the loop, so each case compares with its own starting
        // values.
        const int bombsBefore = bombs;
        const int stepsBefore = tutorialSteps;
        controller->UseBomb();
        auto* target = Ball(3, 3);
        Tap(3, 3);
        EXPECT_EQ(bombs, bombsBefore + 1) << c.name;
        EXPECT_FALSE(target->gameObject().activeSelf()) << c.name;
        ASSERT_TRUE(RunUntilRest()) << c.name;
        const std::size_t scoresBefore = scores.size();
        // The bomb's refill may have changed the colours, so the top row is painted just before it
        // is used. A chain of two would be too short for ChainStep(3); that it scores shows that
        // no step applies.
        Paint({"RRRRBG"});
        Chain({{6, 0}, {6, 1}});
        EXPECT_EQ(scores.size(), scoresBefore + 1) << c.name;
        ASSERT_TRUE(RunUntilRest()) << c.name;
        EXPECT_EQ(tutorialSteps, stepsBefore) << c.name;
    }
}

TEST_F(BallsManagerTest, ACompletedTutorialIsNotHeldAndTheHeldOneStays)
{
    const auto fixed = Tutorial({}, false);
    board.balls->SetLevelOptions(fixed);
    // Marks the tutorial of the current level as done before the second configuration is offered.
    flow->DataManager()->Data().AddCompletedTutorial(flow->CurrentLvlId());
    const auto done = Tutorial({ChainStep(2)});
    board.balls->SetLevelOptions(done);
    ASSERT_NE(board.balls->LvlConfig(), nullptr);
    // The first configuration was made with isTutorial false and the second with true, so this
    // tells which of the two is held.
    EXPECT_FALSE(board.balls->LvlConfig()->IsTutorial());
    board.balls->RemoveLvlConfig();
    EXPECT_EQ(board.balls->LvlConfig(), nullptr);
}

TEST_F(BallsManagerTest, ABallThePoolMakesLaterIsHeardLikeTheOthers)
{
    Paint({"RRGBGB"});
    // Forget the idle balls as the refill starts, so it has to make new ones.
    auto forget = generator().OnFillAnimationBegin.Subscribe([this] { board.pool->Ball()->Clear(); });
    int made = 0;
    // The count has to be exactly the two balls collected. A lower number would mean that idle
    // balls were still used and that the press below might touch an old one.
    auto connection = board.pool->OnBallMade.Subscribe([&](auto*) { ++made; });
    Chain({{6, 0}, {6, 1}});
    ASSERT_TRUE(RunUntilRest());
    ASSERT_EQ(made, 2);
    // The new balls sit in the top row; touch one of them.
    Press(6, 0);
    EXPECT_EQ(Selection(), (Cells{{6, 0}}));
    Release();
}

TEST_F(BallsManagerTest, ReplayingDuringARefillLeavesAFullBoardAndNoStrayBall)
{
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRGBG"});
    Chain({{0, 0}, {0, 1}, {0, 2}});
    Seconds(0.1);
    // The replay has to interrupt a running refill; if it had already ended, the rest would prove
    // nothing.
    ASSERT_TRUE(generator().IsRefilling());
    controller->ReplayLevel();
    EXPECT_FALSE(generator().IsRefilling());
    // Leaves time for anything left over from the interrupted refill to disturb the new board.
    Seconds(1.0);
    EXPECT_TRUE(IsFullAndAtRest());
    // Exactly one active ball per cell in the whole scene.
    int active = 0;
    std::function<void(const Engine::GameObject&)> count = [&](const Engine::GameObject& object)
    {
        // Checks activeInHierarchy, so a ball under a switched-off parent isn't counted even if it
        // is switched on itself.
        if (object.GetComponent<Gameplay::BallController>() != nullptr && object.activeInHierarchy())
        {
            ++active;
        }
        for (const auto& child : object.children())
        {
            count(*child);
        }
    };
    for (const auto& root : runtime.scene().roots())
    {
        count(*root);
    }
    EXPECT_EQ(active, Rows() * Columns());
}

TEST_F(BallsManagerTest, ReplayKeepsTheArmedBombAndDropsTheSelection)
{
    controller->UseBomb();
    board.balls->ReplayLevel();
    EXPECT_TRUE(board.balls->IsBombSelected());
    // Disarms the bomb that survived the replay. Otherwise the press below would blast the ball
    // instead of selecting it.
    controller->UseBomb();
    Press(0, 0);
    controller->ReplayLevel();
    EXPECT_TRUE(Selection().empty());
    // The button was down during the replay, so its release arrives with no selection and must not
    // score.
    Release();
    EXPECT_TRUE(scores.empty());
}

TEST_F(BallsManagerTest, TheGlowFollowsTheSelectionAndACollectionClearsIt)
{
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRGBG"});
    Press(0, 0);
    EXPECT_EQ(Glowing(), (Cells{{0, 0}}));
    Move(0, 1);
    Move(0, 2);
    EXPECT_EQ(Glowing(), (Cells{{0, 0}, {0, 1}, {0, 2}}));
    // Stepping back takes the glow off the ball that leaves, not off the one touched.
    Move(0, 1);
    EXPECT_EQ(Glowing(), (Cells{{0, 0}, {0, 1}}));
    Move(0, 2);
    Release();
    EXPECT_EQ(scores.size(), 1u);
    // Checked right after the collection and again at rest, because the refill takes balls out of
    // the pool and could bring an old glow back.
    EXPECT_TRUE(NoBallGlows());
    ASSERT_TRUE(RunUntilRest());
    EXPECT_TRUE(Glowing().empty());
    EXPECT_TRUE(NoBallGlows());
    for (const auto* ball : AllBalls())
    {
        EXPECT_EQ(ball->Rect().localScale(), (Engine::Vector2{1.0f, 1.0f}));
    }
}

TEST_F(BallsManagerTest, ASelectionThatEndsWithoutACollectionLeavesNoGlow)
{
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRGBG"});
    // A single ball of another kind is swapped: the glow moves with it.
    Press(0, 2);
    Move(0, 3);
    EXPECT_EQ(Glowing(), (Cells{{0, 3}}));
    Release();
    EXPECT_TRUE(NoBallGlows());

    Press(0, 0);
    Move(0, 1);
    // Replays while the button is down with two balls selected, so the glow has to go without a
    // release.
    controller->ReplayLevel();
    EXPECT_TRUE(NoBallGlows());
    Release();

    const auto step = Tutorial({ChainStep(3)});
    board.balls->SetLevelOptions(step);
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRGBG"});
    // Too short for the three-ball step, so the chain is dropped; that way of ending a selection
    // has to clear the glow as well.
    Chain({{0, 0}, {0, 1}});
    EXPECT_TRUE(scores.empty());
    EXPECT_TRUE(NoBallGlows());
}

TEST_F(BallsManagerTest, PressingABallTheHintPulsesLeavesEveryBallAtItsNormalScale)
{
    const auto chain = generator().FindLongestChain();
    ASSERT_GE(chain.size(), 2u);
    // 0.05 s into the first ball's pulse, so the press lands while the hint is still scaling it.
    Seconds(5.05);
    ASSERT_GT(chain[0]->Rect().localScale().x, 1.0f);
    // A copy of the cell data, taken before the press.
    const Model::BallData first = chain[0]->BallData();
    Press(first.Row(), first.Column());
    EXPECT_TRUE(chain[0]->IsHighlighted());
    Seconds(0.5);
    Release();
    Seconds(3.0);
    for (const auto* ball : AllBalls())
    {
        // Compared exactly and over the pooled balls too, so a pulse cut short may not leave even
        // a small remainder.
        EXPECT_EQ(ball->Rect().localScale(), (Engine::Vector2{1.0f, 1.0f}));
    }
}

TEST_F(BallsManagerTest, ACollectedChainLeavesABurstOnEachCellWhileItsBallsGoAtOnce)
{
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRGBG"});
    const Cells cells{{0, 0}, {0, 1}, {0, 2}};
    // Positions and pointers are saved before the chain is drawn; afterwards the same cells belong
    // to other balls.
    std::vector<Engine::Vector2> places;
    std::vector<Gameplay::BallController*> chain;
    for (const auto& [row, column] : cells)
    {
        places.push_back(CellPosition(row, column));
        chain.push_back(Ball(row, column));
    }
    Chain(cells);
    for (const auto* ball : chain)
    {
        EXPECT_FALSE(ball->gameObject().activeSelf());
    }
    const auto bursts = PlayingBursts();
    ASSERT_EQ(bursts.size(), cells.size());
    for (std::size_t i = 0; i < bursts.size(); ++i)
    {
        const Engine::Vector2 at = bursts[i]->rectTransform().WorldPosition();
        EXPECT_NEAR(at.x, places[i].x, 0.01f);
        EXPECT_NEAR(at.y, places[i].y, 0.01f);
        // Alpha is set to 1 on both sides, so the check concerns the colour and not how opaque the
        // burst is at that moment.
        EXPECT_EQ(bursts[i]->gameObject().GetComponent<Engine::Image>()->color().WithAlpha(1.0f),
                  ConfigOf(BallType::Red).BallData().Color().WithAlpha(1.0f));
    }
    Seconds(Gameplay::CollectBurst::kDuration + 0.02);
    EXPECT_TRUE(PlayingBursts().empty());

    // The next collection reuses the finished bursts; a bomb leaves one too.
    ASSERT_TRUE(RunUntilRest());
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRGBG"});
    Chain(cells);
    EXPECT_EQ(PlayingBursts().size(), cells.size());
    // The total stays at three after two collections, which shows that the finished bursts were
    // used again.
    EXPECT_EQ(board.effects->Bursts().size(), cells.size());
    ASSERT_TRUE(RunUntilRest());
    // Lets the bursts of the second chain run out, so that the one counted after the tap belongs
    // to the bomb.
    Seconds(0.3);
    controller->UseBomb();
    Tap(3, 2);
    EXPECT_EQ(PlayingBursts().size(), 1u);
}

TEST_F(BallsManagerTest, TheChainsScoreIsDrawnOverItsBurstsAndSparks)
{
    // Twice: the second chain reuses a score label made before the first chain's bursts.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(RunUntilRest());
        // Waits until an earlier score label has run its time, so the search below finds the label
        // of this round's chain.
        Seconds(Gameplay::BurstPool::kScoreDuration + 0.02);
        Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRGBG"});
        Chain({{0, 0}, {0, 1}, {0, 2}});
        const Engine::Text* score = nullptr;
        for (const Engine::Text* label : board.effects->Scores())
        {
            if (label->gameObject().activeSelf())
            {
                score = label;
            }
        }
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->text(), "+3");
        // Among siblings a higher index is drawn later and so on top. The bursts and sparks
        // therefore need lower indices than the label.
        const int scoreAt = score->gameObject().GetSiblingIndex();
        for (const auto* burst : PlayingBursts())
        {
            EXPECT_LT(burst->gameObject().GetSiblingIndex(), scoreAt) << "round " << round;
        }
        for (const Engine::Image* spark : board.effects->Sparks())
        {
            if (spark->gameObject().activeSelf())
            {
                EXPECT_LT(spark->gameObject().GetSiblingIndex(), scoreAt) << "round " << round;
            }
        }
    }
}

TEST_F(BallsManagerTest, ADimmedBallTakesNoPartInAChainOrABomb)
{
    Paint({"BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "BGBGBG", "GBGBGB", "RRRRBG"});
    board.balls->SetAllBallsInteraction(false);
    board.balls->SetBallInteraction(0, 0, true);
    board.balls->SetBallInteraction(0, 1, true);

    // The drag crosses four reds, of which two are switched on. The dimmed ball at column 2 ends
    // the chain, so column 3 is not reached either.
    Chain({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].size(), 2u) << "the chain stops at the first dimmed ball";

    Seconds(1.0);
    // Dims the whole board again, so the tap at (3,3) is sure to meet a dimmed ball.
    board.balls->SetAllBallsInteraction(false);
    board.balls->UseBomb();
    Tap(3, 3);
    EXPECT_TRUE(board.balls->IsBombSelected()) << "a tap on a dimmed ball does not spend the bomb";
}

} // namespace

namespace
{

// Built on the runtime fixture alone, so no finished board is made and the test can add a manager
// of its own.
class BallsManagerSetUpTest : public Support::RuntimeFixture
{
};

TEST_F(BallsManagerSetUpTest, ABoardMissingItsPartsSaysWhatItNeedsAtSetUpAndTakesNoTouch)
{
    // Left with its defaults, so the manager is given none of the parts named in the message.
    Managers::BallsManager::Authored authored;
    auto& balls = MakeObject("Board").AddComponent<Managers::BallsManager>(std::move(authored));
    Engine::LogCapture log;
    balls.Setup();

    // One message names the whole list of needs, instead of a separate one for each part.
    EXPECT_EQ(log.Count("BallsManager needs a pool, a grid, a line, the board rectangle and the bursts"), 1);
    // Raised by hand, as there are no balls to press. The selector is still null afterwards, so
    // handling a press must not depend on it.
    balls.OnPressDown.Raise();
    balls.OnPressUp.Raise();
    EXPECT_EQ(balls.Selector(), nullptr);
}

} // namespace
