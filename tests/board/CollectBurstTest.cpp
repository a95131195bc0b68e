#include "board/CollectBurst.h"
#include "board/BurstPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

class CollectBurstTest : public Support::RuntimeFixture
{
protected:
    Gameplay::BurstPool& Pool()
    {
        auto& layer = MakeObject("Effects");
        layer.rectTransform().SetCentered({600.0f, 600.0f});
        return layer.AddComponent<Gameplay::BurstPool>();
    }
};

TEST_F(CollectBurstTest, GrowsWhileItFadesAndThenHides)
{
    auto& pool = Pool();
    const Engine::Color red = Engine::Color::Rgb(220, 40, 40);
    pool.Play({300.0f, 400.0f}, {80.0f, 80.0f}, red);
    ASSERT_EQ(pool.Bursts().size(), 1u);
    const Gameplay::CollectBurst& burst = *pool.Bursts().front();
    const auto& image = *burst.gameObject().GetComponent<Engine::Image>();
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_EQ(image.sprite(), "circle");
    EXPECT_FALSE(image.raycastTarget());
    EXPECT_EQ(image.color(), red);
    EXPECT_EQ(burst.rectTransform().Size(), (Engine::Vector2{80.0f, 80.0f}));
    EXPECT_NEAR(burst.rectTransform().WorldPosition().x, 300.0f, 0.01f);
    EXPECT_NEAR(burst.rectTransform().WorldPosition().y, 400.0f, 0.01f);

    Seconds(0.1);
    EXPECT_GT(burst.rectTransform().localScale().x, 1.0f);
    EXPECT_LT(burst.rectTransform().localScale().x, 1.6f);
    EXPECT_GT(image.alpha(), 0.0f);
    EXPECT_LT(image.alpha(), 1.0f);

    Seconds(0.1 + 1.0 / 120.0);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_FALSE(burst.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
}

TEST_F(CollectBurstTest, AFinishedBurstIsReusedAndAPlayingOneIsNot)
{
    auto& pool = Pool();
    pool.Play({0.0f, 0.0f}, {80.0f, 80.0f}, Engine::Color::White());
    Frames(6);
    pool.Play({100.0f, 0.0f}, {80.0f, 80.0f}, Engine::Color::White());
    ASSERT_EQ(pool.Bursts().size(), 2u);
    Seconds(0.3);

    // A reused burst starts again from full size and full colour.
    pool.Play({50.0f, 50.0f}, {60.0f, 60.0f}, Engine::Color::Rgb(0, 0, 255));
    EXPECT_EQ(pool.Bursts().size(), 2u);
    const Gameplay::CollectBurst& reused = *pool.Bursts().front();
    EXPECT_TRUE(reused.IsPlaying());
    EXPECT_FALSE(pool.Bursts().back()->IsPlaying());
    EXPECT_EQ(reused.rectTransform().localScale(), (Engine::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(reused.gameObject().GetComponent<Engine::Image>()->color(), Engine::Color::Rgb(0, 0, 255));
    Frames(12);
    EXPECT_TRUE(reused.IsPlaying());
    EXPECT_GT(reused.rectTransform().localScale().x, 1.0f);
}

} // namespace
