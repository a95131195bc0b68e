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

TEST_F(BombBlastTest, ABlastFlashesRingsSparksAndShakesTheBallsWhereTheBallWasThenLeavesNothingBehind)
{
    BuildBoard();
    auto* target = Ball(3, 2);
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
    // The ring is the ball's colour lightened; the sparks are its colour and white-hot, half and half.
    const Engine::Color ring = blast.Ring()->color();
    EXPECT_GE(ring.r, color.r);
    EXPECT_GE(ring.g, color.g);
    EXPECT_GE(ring.b, color.b);
    EXPECT_NE(ring.WithAlpha(1.0f), Engine::Color::White());
    EXPECT_EQ(ActiveSparks(*board.effects, color), Gameplay::BurstPool::kBlastSparks / 2);
    EXPECT_EQ(ActiveSparks(*board.effects, Gameplay::BurstPool::kWhiteHot),
              Gameplay::BurstPool::kBlastSparks / 2);

    Seconds(0.1);
    EXPECT_GT(blast.Ring()->rectTransform().localScale().x, Gameplay::BombBlast::kRingFrom);
    EXPECT_NE(BallsLayer().anchoredPosition(), rest) << "the balls shake";
    const auto* spark = board.effects->Sparks().front();
    EXPECT_GT((spark->rectTransform().WorldPosition() - at).Length(), target->Rect().Size().x)
        << "a blast's sparks fly farther than a ball's width";

    Seconds(Gameplay::BurstPool::kBlastSparkDuration);
    EXPECT_FALSE(blast.IsPlaying());
    EXPECT_FALSE(blast.Flash()->gameObject().activeSelf());
    EXPECT_FALSE(blast.Ring()->gameObject().activeSelf());
    EXPECT_EQ(ActiveSparks(*board.effects, color) +
                  ActiveSparks(*board.effects, Gameplay::BurstPool::kWhiteHot),
              0);
    EXPECT_EQ(BallsLayer().anchoredPosition(), rest) << "the shake ends exactly where the balls rest";
    auto& tweens = runtime.tweens();
    EXPECT_EQ(tweens.CountFor(blast.Flash()->gameObject()), 0);
    EXPECT_EQ(tweens.CountFor(blast.Ring()->gameObject()), 0);
    EXPECT_EQ(tweens.CountFor(BallsLayer().gameObject()), 0);
    ASSERT_TRUE(RunUntilRest());
    EXPECT_TRUE(IsFullAndAtRest());
}

TEST_F(BombBlastTest, ASecondBlastDuringTheShakeStartsOverAndStillEndsWhereTheBallsRest)
{
    BuildBoard();
    const Engine::Vector2 rest = BallsLayer().anchoredPosition();
    controller->UseBomb();
    Tap(3, 2);
    Frames(10);
    ASSERT_NE(BallsLayer().anchoredPosition(), rest);
    // Taps are dropped while the column refills; the blast itself is played again straight away.
    board.blast->Play(*Ball(0, 0));
    Frames(10);
    EXPECT_TRUE(board.blast->IsPlaying());
    Seconds(Gameplay::BombBlast::kShakeDuration + 0.05);
    EXPECT_EQ(BallsLayer().anchoredPosition(), rest);
}

// A blast alone on a small board of its own: what it leaves when the board goes while it plays.
class BombBlastLifetimeTest : public Support::RuntimeFixture
{
protected:
    void MakeBoard()
    {
        root = &MakeObject("Board");
        root->rectTransform().SetCentered({600.0f, 600.0f});
        balls = &MakeObject("Balls", root);
        auto& blastLayer = MakeObject("Blast", root);
        auto& effects = MakeObject("Effects", root).AddComponent<Gameplay::BurstPool>();
        blast = &blastLayer.AddComponent<Gameplay::BombBlast>(effects, balls->rectTransform());
        auto& object = Managers::BoardBuilder::MakeBallPrefab(80.0f).Instantiate(runtime, balls);
        ball = object.GetComponent<Gameplay::BallController>();
        const Engine::Color red = Engine::Color::Rgb(220, 40, 40);
        ball->Setup(Model::BallData(Model::BallType::Red, "ball", red, red, 1, 2, 3));
    }

    Engine::GameObject* root = nullptr;
    Engine::GameObject* balls = nullptr;
    Gameplay::BombBlast* blast = nullptr;
    Gameplay::BallController* ball = nullptr;
};

TEST_F(BombBlastLifetimeTest, TheBoardDestroyedMidBlastLeavesNoTweenOrRoutine)
{
    struct Case
    {
        const char* what;
        int framesFirst;
    };
    for (const Case& c :
         {Case{"at once", 0}, Case{"while the flash shows", 6}, Case{"as the ring fades", 40}})
    {
        SCOPED_TRACE(c.what);
        MakeBoard();
        blast->Play(*ball);
        Frames(c.framesFirst);
        ASSERT_GT(runtime.tweens().Count(), 0);
        root->Destroy();
        Frames(90);
        EXPECT_EQ(runtime.tweens().Count(), 0);
        EXPECT_EQ(runtime.scheduler().Count(), 0);
    }
}

TEST_F(BombBlastLifetimeTest, TheBallsLayerGoingMidShakeStopsTheShakeAndTheRestPlaysOn)
{
    MakeBoard();
    blast->Play(*ball);
    Frames(4);
    balls->Destroy();
    Frames(4);
    EXPECT_TRUE(blast->IsPlaying()) << "the flash and the ring play on";
    Seconds(1.0);
    EXPECT_FALSE(blast->IsPlaying());
    EXPECT_EQ(runtime.tweens().Count(), 0);
}

} // namespace
