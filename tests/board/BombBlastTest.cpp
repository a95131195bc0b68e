/*
 * Sets off bomb blasts and checks what they show, what they do to the balls around and what is
 * left when they end. The first fixture builds a full board and starts the blast as a player
 * would, with a bomb and a tap; the second makes three balls, a burst pool and a blast, and calls
 * Play itself so that it can destroy objects midway. In both, the tests step the runtime by frames
 * or seconds and then read scales, active flags and tween counts, so each check depends on how
 * much time has already run.
 */
#include "board/BombBlast.h"

#include "board/BallController.h"
#include "board/BallsManager.h"
#include "board/BoardBuilder.h"
#include "board/BurstPool.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Image.h"
#include "support/BoardFixture.h"

#include <gtest/gtest.h>

namespace
{

// Forces the alpha to 1 before comparing, because a spark fades while it flies and would otherwise
// stop matching its own colour. The colour passed in must therefore be opaque. Finished sparks
// stay in the pool's list, so the active flag is what leaves them out.
int ActiveSparks(const Gameplay::BurstPool& pool, Engine::Color color)
{
    int count = 0;
    for (const Engine::Image* spark : pool.Sparks())
    {
        count += spark->gameObject().activeSelf() && spark->color().WithAlpha(1.0f) == color ? 1 : 0;
    }
    return count;
}

class BombBlastTest : public BoardFixture
{
protected:
    Engine::RectTransform& BallsLayer() { return board.root->Find("GridPoints")->rectTransform(); }
};

TEST_F(BombBlastTest, ABlastFlashesRingsSparksAndSquashesTheBallsAroundThenLeavesNothingBehind)
{
    BuildBoard();
    // The blast is at row 3, column 2. The left ball is one column away, the corner ball one row
    // and one column away, and the far ball two columns away, just out of reach.
    auto* target = Ball(3, 2);
    auto* left = Ball(3, 1);
    auto* corner = Ball(2, 3);
    auto* far = Ball(3, 4);
    // Read before the tap, since the tap deactivates the target at once; the later checks need
    // where it was and the colour it had.
    const Engine::Vector2 at = target->Rect().WorldPosition();
    const Engine::Color color = target->BallData().Color();
    const Engine::Vector2 rest = BallsLayer().anchoredPosition();
    controller->UseBomb();
    Tap(3, 2);

    // The look changes nothing of the timing: the ball is gone and its column refills at once.
    EXPECT_FALSE(target->gameObject().activeSelf());
    EXPECT_TRUE(generator().IsRefilling());
    const Gameplay::BombBlast& blast = *board.blast;
    ASSERT_TRUE(blast.IsPlaying());
    // ASSERT rather than EXPECT, because the loop below dereferences both pieces.
    ASSERT_NE(blast.Flash(), nullptr);
    ASSERT_NE(blast.Ring(), nullptr);
    for (const Engine::Image* piece : {blast.Flash(), blast.Ring()})
    {
        EXPECT_TRUE(piece->gameObject().activeSelf());
        EXPECT_NEAR(piece->rectTransform().WorldPosition().x, at.x, 0.5f);
        EXPECT_NEAR(piece->rectTransform().WorldPosition().y, at.y, 0.5f);
        EXPECT_FALSE(piece->raycastTarget()) << "a blast never stops a touch";
    }
    EXPECT_EQ(blast.Flash()->sprite(), "blast_flash");
    EXPECT_EQ(blast.Ring()->sprite(), "blast_ring");
    // The flash and ring keep their sprites' own colours (an untinted copy is only scaled); the sparks are
    // the ball's colour and white-hot, half and half.
    EXPECT_EQ(blast.Flash()->color().WithAlpha(1.0f), Engine::Color::White());
    EXPECT_EQ(blast.Ring()->color().WithAlpha(1.0f), Engine::Color::White());
    // Holds only for a ball whose colour differs from kWhiteHot; if they were equal, each count
    // would take in both halves.
    EXPECT_EQ(ActiveSparks(*board.effects, color), Gameplay::BurstPool::kBlastSparks / 2);
    EXPECT_EQ(ActiveSparks(*board.effects, Gameplay::BurstPool::kWhiteHot),
              Gameplay::BurstPool::kBlastSparks / 2);

    // Early enough to catch the squash while it lasts; the scales are back at 1 by the later
    // checks.
    Frames(6);
    EXPECT_LT(left->Rect().localScale().x, 0.95f) << "a neighbour is squashed by the blow";
    EXPECT_LT(corner->Rect().localScale().x, 0.95f) << "a corner neighbour too";
    EXPECT_FLOAT_EQ(far->Rect().localScale().x, 1.0f) << "a ball two cells away is left alone";
    Frames(6);
    // Twelve frames have now run since the tap, and the ring must have grown past the scale it
    // starts from.
    EXPECT_GT(blast.Ring()->rectTransform().localScale().x, Gameplay::BombBlast::kRingFrom);
    EXPECT_EQ(BallsLayer().anchoredPosition(), rest)
        << "the board itself stays put: only the blast is redrawn";
    // One spark stands for the rest. The distance is taken from the position saved before the tap
    // and compared with the width of one ball.
    const auto* spark = board.effects->Sparks().front();
    EXPECT_GT((spark->rectTransform().WorldPosition() - at).Length(), target->Rect().Size().x)
        << "a blast's sparks fly farther than a ball's width";

    // A full spark duration on top of the twelve frames already run, so sparks born at the tap are
    // past their end.
    Seconds(Gameplay::BurstPool::kBlastSparkDuration);
    EXPECT_FALSE(blast.IsPlaying());
    EXPECT_FALSE(blast.Flash()->gameObject().activeSelf());
    EXPECT_FALSE(blast.Ring()->gameObject().activeSelf());
    EXPECT_EQ(ActiveSparks(*board.effects, color) +
                  ActiveSparks(*board.effects, Gameplay::BurstPool::kWhiteHot),
              0);
    // A tween left on a hidden piece or a squashed ball would go on writing to it, so the counts
    // must be zero and not just the looks right.
    auto& tweens = runtime.tweens();
    EXPECT_EQ(tweens.CountFor(blast.Flash()->gameObject()), 0);
    EXPECT_EQ(tweens.CountFor(blast.Ring()->gameObject()), 0);
    for (const auto* ball : {left, corner})
    {
        // Compared exactly: a squash that ended at 0.999 would leave the ball slightly small from
        // then on.
        EXPECT_EQ(ball->Rect().localScale(), (Engine::Vector2{1.0f, 1.0f}));
        EXPECT_EQ(tweens.CountFor(ball->gameObject()), 0);
    }
    // The refill that the tap began has its own timing and may outlast the blast, so the board is
    // run to rest before it is judged full.
    ASSERT_TRUE(RunUntilRest());
    EXPECT_TRUE(IsFullAndAtRest());
}

TEST_F(BombBlastTest, ABlastInACornerSquashesTheBallsAroundItAndABallMidPulseEndsAtFullSize)
{
    BuildBoard();
    // A ball swollen by a pulse (the idle hint's) when the blast squashes it must still end at full size.
    Ball(1, 1)->Pulse(Managers::BallsManager::kHintScale, Managers::BallsManager::kHintPulseDuration);
    Frames(12);
    // Makes sure the ball really is swollen when the blast comes; without this the test could pass
    // with no pulse to take over from.
    ASSERT_GT(Ball(1, 1)->Rect().localScale().x, 1.05f);
    controller->UseBomb();
    // Cell (0, 0) has just three neighbours: (0, 1), (1, 0) and (1, 1). The others would lie at
    // row or column -1, so the blast has to do without them.
    Tap(0, 0);
    EXPECT_TRUE(board.blast->IsPlaying());
    Frames(6);
    EXPECT_LT(Ball(0, 1)->Rect().localScale().x, 0.95f);
    // A looser bound than its neighbour's 0.95, as this ball was above 1.05 when the blow came and
    // has farther to shrink.
    EXPECT_LT(Ball(1, 1)->Rect().localScale().x, 1.1f) << "the squash takes over from the pulse";
    Seconds(1.0);
    ASSERT_TRUE(RunUntilRest());
    // Gives a scale tween that outlived the blast time to show itself by pulling a ball off full
    // size.
    Seconds(0.5);
    for (const auto* ball : {Ball(0, 1), Ball(1, 0), Ball(1, 1)})
    {
        EXPECT_EQ(ball->Rect().localScale(), (Engine::Vector2{1.0f, 1.0f}));
    }
}

// A blast alone on a small board of its own: what it leaves when the board goes while it plays.
class BombBlastLifetimeTest : public Support::RuntimeFixture
{
protected:
    // Everything hangs under one root, so destroying the root takes the balls, the blast and the
    // effects together. The balls are appended to the list, so a test that calls this twice must
    // clear the list in between.
    void MakeBoard()
    {
        root = &MakeObject("Board");
        root->rectTransform().SetCentered({600.0f, 600.0f});
        balls = &MakeObject("Balls", root);
        auto& blastLayer = MakeObject("Blast", root);
        auto& effects = MakeObject("Effects", root).AddComponent<Gameplay::BurstPool>();
        // The effects pool has to be made first, because the blast takes it as a constructor
        // argument.
        blast = &blastLayer.AddComponent<Gameplay::BombBlast>(effects);
        const Engine::Color red = Engine::Color::Rgb(220, 40, 40);
        for (int i = 0; i < 3; ++i)
        {
            auto& object = Managers::BoardBuilder::MakeBallPrefab(80.0f).Instantiate(runtime, balls);
            auto* made = object.GetComponent<Gameplay::BallController>();
            made->Setup(Model::BallData(Model::BallType::Red, "ball", red, red, 1, i, 3));
            around.push_back(made);
        }
        ball = around.front();
    }

    // Plain pointers to objects that the scene owns. They are stale once the root is destroyed and
    // hold good again after the next MakeBoard.
    Engine::GameObject* root = nullptr;
    Engine::GameObject* balls = nullptr;
    Gameplay::BombBlast* blast = nullptr;
    Gameplay::BallController* ball = nullptr;
    std::vector<Gameplay::BallController*> around; // the blasted ball among them, as the board hands it
};

TEST_F(BombBlastLifetimeTest, TheBoardDestroyedMidBlastLeavesNoTweenOrRoutine)
{
    struct Case
    {
        const char* what;
        int framesFirst;
    };
    // With 0 frames the board goes straight after Play, before a single tween step has run; the
    // other two cases stop the blast part way and near its end.
    for (const Case& c :
         {Case{"at once", 0}, Case{"while the flash shows", 6}, Case{"as the ring fades", 40}})
    {
        SCOPED_TRACE(c.what);
        // The previous round's balls went with their root, and Play must not be handed pointers to
        // them.
        around.clear();
        MakeBoard();
        blast->Play(*ball, around);
        Frames(c.framesFirst);
        // Shows that something was still running when the board went, even after 40 frames;
        // otherwise the zeros below would prove nothing.
        ASSERT_GT(runtime.tweens().Count(), 0);
        root->Destroy();
        // Running on gives a leftover tween or routine the chance to act on the destroyed objects
        // before the counts are read.
        Frames(90);
        EXPECT_EQ(runtime.tweens().Count(), 0);
        EXPECT_EQ(runtime.scheduler().Count(), 0);
    }
}

TEST_F(BombBlastLifetimeTest, ANeighbourGoingMidSquashLeavesTheRestToPlayOut)
{
    MakeBoard();
    blast->Play(*ball, around);
    Frames(4);
    // The list still holds this ball's pointer, so the last check looks at the middle ball,
    // around[1], which was squashed and survives.
    around.back()->gameObject().Destroy();
    Frames(4);
    EXPECT_TRUE(blast->IsPlaying()) << "the flash and the ring play on";
    Seconds(1.0);
    EXPECT_FALSE(blast->IsPlaying());
    EXPECT_EQ(runtime.tweens().Count(), 0);
    EXPECT_EQ(around[1]->Rect().localScale(), (Engine::Vector2{1.0f, 1.0f}));
}

} // namespace
