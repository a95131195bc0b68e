/*
 * Runs the connector on a real line renderer below a board object and checks the line after balls
 * are added and dropped. Connect takes balls in chain order; the first gives the colour, and from
 * the second on there is a line to show. The two ways of shortening a chain end differently:
 * DisconnectLast leaves the line enabled even when it is empty, while DisconnectAll switches it
 * off and leaves one point at the origin.
 */
#include "board/BallsConnector.h"
#include "board/BallController.h"
#include "board/BoardBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LineRenderer.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

// The board is declared before the line because the line's object is created as its child, and
// members are initialised in the order of declaration.
class BallsConnectorTest : public Support::RuntimeFixture
{
protected:
    BallsConnectorTest()
        : boardObject(MakeObject("Board")),
          line(MakeObject("Line", &boardObject).AddComponent<Engine::LineRenderer>())
    {
        boardObject.rectTransform().SetCentered({500.0f, 500.0f});
        // The board is moved off centre so that points given in canvas space instead of board
        // space would be wrong by 30 and -40.
        boardObject.rectTransform().SetAnchoredPosition({30.0f, -40.0f});
        // Leftover points, so that the first test can see the connector's constructor clear them.
        line.SetPoints({{1.0f, 1.0f}, {2.0f, 2.0f}});
    }

    Gameplay::BallController* MakeBall(Engine::Vector2 local, Engine::Color lineColor)
    {
        auto& object = Managers::BoardBuilder::MakeBallPrefab(50.0f).Instantiate(runtime, &boardObject);
        // The position is relative to the board, so a test can compare it directly with the line's
        // points.
        object.rectTransform().SetAnchoredPosition(local);
        auto* ball = object.GetComponent<Gameplay::BallController>();
        ball->Setup(Model::BallData(Model::BallType::Red, "ball", {}, lineColor, 1, 0, 0));
        return ball;
    }

    Engine::GameObject& boardObject;
    Engine::LineRenderer& line;
};

TEST_F(BallsConnectorTest, StartsEmptyAndDisabled)
{
    Gameplay::BallsConnector connector(line, boardObject.rectTransform());
    EXPECT_FALSE(line.enabled());
    EXPECT_TRUE(line.points().empty());
}

TEST_F(BallsConnectorTest, ShowsTheLineFromTheSecondBallInTheFirstBallsLineColour)
{
    Gameplay::BallsConnector connector(line, boardObject.rectTransform());
    const Engine::Color red = Engine::Color::Rgb(200, 0, 0);
    connector.Connect(MakeBall({-100.0f, 0.0f}, red));
    // One ball makes no line yet: the renderer stays off and gets no point until there are two
    // ends.
    EXPECT_FALSE(line.enabled());
    EXPECT_TRUE(line.points().empty());
    connector.Connect(MakeBall({100.0f, 50.0f}, Engine::Color::Rgb(0, 0, 200)));
    EXPECT_TRUE(line.enabled());
    // The second ball's blue is ignored; the chain keeps the colour it started with.
    EXPECT_EQ(line.color(), red);
    ASSERT_EQ(line.points().size(), 2u);
    // Points are in the board rectangle's space, wherever the board sits.
    EXPECT_NEAR(line.points()[0].x, -100.0f, 1e-3f);
    EXPECT_NEAR(line.points()[0].y, 0.0f, 1e-3f);
    EXPECT_NEAR(line.points()[1].x, 100.0f, 1e-3f);
    EXPECT_NEAR(line.points()[1].y, 50.0f, 1e-3f);
}

TEST_F(BallsConnectorTest, DisconnectLastRedrawsAndKeepsTheLineOn)
{
    Gameplay::BallsConnector connector(line, boardObject.rectTransform());
    // Dropping from an empty chain has to be harmless.
    connector.DisconnectLast(); // nothing to drop
    connector.Connect(MakeBall({0.0f, 0.0f}, Engine::Color::White()));
    connector.Connect(MakeBall({0.0f, 60.0f}, Engine::Color::White()));
    connector.Connect(MakeBall({60.0f, 60.0f}, Engine::Color::White()));
    connector.DisconnectLast();
    EXPECT_EQ(line.points().size(), 2u);
    // The chain goes from two balls to one and then to none. A single ball left over draws no
    // line, but the renderer is not switched off on the way.
    connector.DisconnectLast();
    connector.DisconnectLast();
    EXPECT_TRUE(line.enabled());
    EXPECT_TRUE(line.points().empty());
    EXPECT_TRUE(connector.ConnectedBalls().empty());
}

TEST_F(BallsConnectorTest, DisconnectAllLeavesADisabledLineWithOnePointAtTheOrigin)
{
    Gameplay::BallsConnector connector(line, boardObject.rectTransform());
    connector.Connect(MakeBall({0.0f, 0.0f}, Engine::Color::White()));
    connector.Connect(MakeBall({0.0f, 60.0f}, Engine::Color::White()));
    connector.DisconnectAll();
    EXPECT_FALSE(line.enabled());
    // This differs from the state after construction, where the list of points is empty.
    EXPECT_EQ(line.points(), (std::vector<Engine::Vector2>{{0.0f, 0.0f}}));
    EXPECT_TRUE(connector.ConnectedBalls().empty());
}

TEST_F(BallsConnectorTest, TheLinesOwnOpacityStaysThroughEveryNewChain)
{
    // The opacity is set before the connector is built, so it counts as the line's own and must
    // outlast the chains.
    line.SetColor(Engine::Color::White().WithAlpha(0.85f));
    Gameplay::BallsConnector connector(line, boardObject.rectTransform());
    const Engine::Color green = Engine::Color::Rgb(0, 200, 0);
    // Repeating the chain catches an opacity that is multiplied into itself: the second round
    // would then give 0.85 * 0.85 = 0.7225 instead of 0.85.
    for (int chain = 0; chain < 3; ++chain)
    {
        connector.Connect(MakeBall({0.0f, 0.0f}, green));
        connector.Connect(MakeBall({0.0f, 60.0f}, green));
        connector.Connect(MakeBall({60.0f, 60.0f}, green));
        EXPECT_EQ(line.color(), green.WithAlpha(0.85f)) << "chain " << chain;
        connector.DisconnectAll();
    }
    // A see-through line colour is made more see-through, not opaque.
    connector.Connect(MakeBall({0.0f, 0.0f}, green.WithAlpha(0.5f)));
    connector.Connect(MakeBall({0.0f, 60.0f}, green));
    // The two opacities multiply to 0.425. The first ball supplies the 0.5; the opaque second ball
    // has no say.
    EXPECT_FLOAT_EQ(line.alpha(), 0.5f * 0.85f);
}

} // namespace
