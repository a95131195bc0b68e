#include "board/BallController.h"
#include "board/BoardBuilder.h"
#include "board/InteractiveBall.h"
#include "board/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

class BallControllerTest : public Support::RuntimeFixture
{
protected:
    Gameplay::BallController& MakeBall()
    {
        Engine::GameObject& object =
            Managers::BoardBuilder::MakeBallPrefab(80.0f).Instantiate(runtime, &runtime.canvas());
        auto* ball = object.GetComponent<Gameplay::BallController>();
        _heard = ball->OnInteraction.Subscribe([this](Gameplay::BallController*) { ++interactions; });
        return *ball;
    }

    static Model::BallData Data(Model::BallType type)
    {
        return Model::BallData(type, type == Model::BallType::Special ? "ball_special" : "ball",
                               Engine::Color::Rgb(10, 20, 30), Engine::Color::Rgb(40, 50, 60), 1, 2, 3);
    }

    void Touch(Gameplay::BallController& ball)
    {
        ball.InteractiveBall()->OnPointerDown(Engine::PointerEventData{});
    }

    int interactions = 0;

private:
    Engine::ScopedConnection _heard;
};

TEST_F(BallControllerTest, SetupShowsTheRecordsPictureAndTint)
{
    auto& ball = MakeBall();
    ball.Setup(Data(Model::BallType::Green));
    const auto* image = ball.gameObject().GetComponent<Engine::Image>();
    EXPECT_EQ(image->sprite(), "ball");
    EXPECT_EQ(image->color(), Engine::Color::Rgb(10, 20, 30));
    EXPECT_EQ(ball.BallData().Row(), 2);
    EXPECT_EQ(ball.BallData().Column(), 3);
}

TEST_F(BallControllerTest, ASpecialBallIgnoresThePointerUntilItGoesThroughThePool)
{
    auto& holder = MakeObject("Pool");
    auto& pool = holder.AddComponent<Managers::PoolManager>(
        Managers::BoardBuilder::MakeBallPrefab(80.0f),
        Managers::PoolManager::Settings{Managers::PoolManager::PoolType::LinkedList, 10, true});
    auto& ball = MakeBall();
    ball.Setup(Data(Model::BallType::Red));
    Touch(ball);
    EXPECT_EQ(interactions, 1);

    ball.Setup(Data(Model::BallType::Special));
    Touch(ball);
    ball.InteractiveBall()->OnPointerEnter(Engine::PointerEventData{});
    EXPECT_EQ(interactions, 1);

    ball.Consume(pool);
    EXPECT_FALSE(ball.gameObject().activeSelf());
    EXPECT_EQ(pool.Ball()->GetInstance(), &ball);
    ball.gameObject().SetActive(true);
    ball.Setup(Data(Model::BallType::Red));
    Touch(ball);
    EXPECT_EQ(interactions, 2);
}

TEST_F(BallControllerTest, AnInactiveBallIsNotHeard)
{
    auto& ball = MakeBall();
    ball.Setup(Data(Model::BallType::Blue));
    ball.gameObject().SetActive(false);
    Touch(ball);
    EXPECT_EQ(interactions, 0);
    ball.gameObject().SetActive(true);
    Touch(ball);
    EXPECT_EQ(interactions, 1);
}

TEST_F(BallControllerTest, SetBallActiveShowsExactlyOneOverlay)
{
    auto& ball = MakeBall();
    Engine::GameObject* active = ball.gameObject().Find("InactiveOverlay");
    Engine::GameObject* veil = ball.gameObject().Find("NonInactiveOverlay");
    ASSERT_NE(active, nullptr);
    ASSERT_NE(veil, nullptr);
    ball.SetBallActive(false);
    EXPECT_FALSE(active->activeSelf());
    EXPECT_TRUE(veil->activeSelf());
    ball.SetBallActive(true);
    EXPECT_TRUE(active->activeSelf());
    EXPECT_FALSE(veil->activeSelf());
    // The pointer is not the overlays' business.
    ball.Setup(Data(Model::BallType::Blue));
    ball.SetBallActive(false);
    Touch(ball);
    EXPECT_EQ(interactions, 1);
}

} // namespace
