/*
 * Builds boards of several sizes and checks where the cells, the balls, the clip edge and the
 * chain line end up. The layout test compares world rectangles right after building. The look
 * tests read the order of the board's child objects, or build a draw list from the scene and
 * inspect its commands, where a later command is painted over an earlier one. Those that need
 * moving balls or a chain line play a chain or hold a press first, since a board at rest shows
 * neither.
 */
#include "support/BoardFixture.h"

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"

#include <gtest/gtest.h>

namespace
{

// The parameter is the row count, then the column count.
class BoardBuilderTest : public BoardFixture, public ::testing::WithParamInterface<std::pair<int, int>>
{
};

TEST_P(BoardBuilderTest, LaysTheGridOutInsideTheBoardRectangle)
{
    const auto [rows, columns] = GetParam();
    Model::BoardSettings settings;
    settings.rowCount = rows;
    settings.columnCount = columns;
    BuildBoard(settings);
    ASSERT_EQ(Rows(), rows);
    ASSERT_EQ(Columns(), columns);

    // Corner 0 is the lower left, 1 the upper left and 2 the upper right, so 0 and 2 are enough to
    // bound a rectangle.
    Engine::Vector2 corners[4];
    board.root->rectTransform().GetWorldCorners(corners);
    const Engine::Vector2 min = corners[0];
    const Engine::Vector2 max = corners[2];
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            auto* cell = board.grid->GetPointRect(row, column);
            ASSERT_NE(cell, nullptr);
            Engine::Vector2 cellCorners[4];
            cell->GetWorldCorners(cellCorners);
            // The small tolerance absorbs float rounding for cells that touch the edge of the
            // board.
            EXPECT_GE(cellCorners[0].x, min.x - 0.01f);
            EXPECT_GE(cellCorners[0].y, min.y - 0.01f);
            EXPECT_LE(cellCorners[2].x, max.x + 0.01f);
            EXPECT_LE(cellCorners[2].y, max.y + 0.01f);
            // Rows go up, columns go right; the ball sits with some room inside its cell.
            if (row > 0)
            {
                EXPECT_GT(cell->WorldPosition().y,
                          board.grid->GetPointRect(row - 1, column)->WorldPosition().y);
            }
            if (column > 0)
            {
                EXPECT_GT(cell->WorldPosition().x,
                          board.grid->GetPointRect(row, column - 1)->WorldPosition().x);
            }
            const auto* ball = Ball(row, column);
            // A ball must be strictly narrower than its cell and share its position, which leaves
            // the same gap on both sides.
            EXPECT_LT(ball->Rect().Size().x, cell->Size().x);
            EXPECT_EQ(ball->Rect().WorldPosition(), cell->WorldPosition());
        }
    }
    EXPECT_TRUE(IsFullAndAtRest());
}

// The settings accept 3 to 10 for either count, so these are the smallest and the largest board,
// the default 7 x 6 and a tall, narrow one.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardBuilderTest,
                         ::testing::Values(std::pair{3, 3}, std::pair{7, 6}, std::pair{10, 4},
                                           std::pair{10, 10}));

class BoardLookTest : public BoardFixture
{
};

TEST_F(BoardLookTest, BallsAreTintedSpritesAboveTheCellsAndUnderTheBurstsAndTheLine)
{
    BuildBoard();
    const auto* image = Ball(0, 0)->gameObject().GetComponent<Engine::Image>();
    EXPECT_EQ(image->sprite(), "ball");
    EXPECT_EQ(image->color(), Ball(0, 0)->BallData().Color());
    EXPECT_FLOAT_EQ(board.line->thickness(), 30.0f);
    EXPECT_FLOAT_EQ(board.line->alpha(), 0.85f);
    const auto* cells = board.root->Find("Cells");
    const auto* line = board.root->Find("Line");
    const auto* points = board.root->Find("GridPoints");
    const auto* effects = board.root->Find("Effects");
    ASSERT_NE(cells, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(points, nullptr);
    ASSERT_NE(effects, nullptr);
    // Later siblings are drawn over earlier ones, so this order puts the balls over the cells, the
    // bursts over the balls and the line on top.
    EXPECT_LT(cells->GetSiblingIndex(), points->GetSiblingIndex());
    EXPECT_LT(points->GetSiblingIndex(), effects->GetSiblingIndex());
    EXPECT_LT(effects->GetSiblingIndex(), line->GetSiblingIndex());
    EXPECT_EQ(cells->GetChild(0).GetComponent<Engine::Image>()->sprite(), "cell");
}

TEST_F(BoardLookTest, NewBallsSlideInFromBehindTheBoardsTopEdge)
{
    // The board area (600 x 700) is taller than a 5 x 6 grid of 100-unit cells: the balls are cut at the
    // grid's top edge and its thin rim, not at the area's, and never reach what lies above the board.
    Model::BoardSettings settings;
    settings.rowCount = 5;
    settings.columnCount = 6;
    BuildBoard(settings);
    Paint({"RRRRRR"});
    // The chain takes three balls from the top row, so their cells are refilled straight from
    // above the board.
    Chain({{Rows() - 1, 0}, {Rows() - 1, 1}, {Rows() - 1, 2}});
    // Long enough for the new balls to exist, short enough that they have not yet come past the
    // edge.
    Frames(2);
    Engine::Vector2 top[4];
    board.grid->GetPointRect(Rows() - 1, 0)->GetWorldCorners(top);
    Engine::Vector2 area[4];
    board.root->rectTransform().GetWorldCorners(area);
    const float cell = top[1].y - top[0].y;
    const float gridTop = top[1].y;
    // Makes sure the test can tell the two edges apart: with the rim added, the grid must still
    // end more than one unit below the top of the area.
    ASSERT_LT(gridTop + cell * Managers::BoardBuilder::kClipRim, area[1].y - 1.0f);

    Engine::DrawList list;
    list.Build(runtime.scene());
    int balls = 0;
    int above = 0;
    for (const Engine::DrawCommand& command : list.commands())
    {
        if (command.kind != Engine::DrawCommand::Kind::Sprite || command.sprite == nullptr)
        {
            continue;
        }
        if (*command.sprite == "cell" || *command.sprite == "circle")
        {
            EXPECT_FALSE(command.clipped) << *command.sprite << ": the cells and the bursts are drawn whole";
        }
        if (*command.sprite != "ball")
        {
            continue;
        }
        ++balls;
        ASSERT_TRUE(command.clipped);
        // The rim is a share of the cell height, so the clip edge moves with the cell size.
        EXPECT_NEAR(command.clip.Max().y, gridTop + cell * Managers::BoardBuilder::kClipRim, 0.01f);
        EXPECT_GE(command.clip.x, area[0].x - 0.01f);
        EXPECT_LE(command.clip.Max().x, area[2].x + 0.01f);
        // Corner 0 is at the bottom of the sprite, so a ball counts only when all of it lies at or
        // above the clip edge and none of it shows.
        above += command.corners[0].y >= command.clip.Max().y ? 1 : 0;
    }
    EXPECT_GE(balls, Rows() * Columns());
    EXPECT_EQ(above, 3) << "the three new balls start above the board, hidden behind its edge";
}

TEST_F(BoardLookTest, TheChainLineIsDrawnOverTheBallsItLinksAndTheirGlow)
{
    BuildBoard();
    Paint({"RRRRRR"});
    // The finger stays down while the list is built, because the line belongs to a chain in
    // progress; the release comes after the checks.
    Press(Rows() - 1, 0);
    Move(Rows() - 1, 1);
    Engine::DrawList list;
    list.Build(runtime.scene());
    // -1 stands for "not drawn".
    int lastBall = -1;
    int lastGlow = -1;
    int line = -1;
    for (int i = 0; i < static_cast<int>(list.commands().size()); ++i)
    {
        const auto& command = list.commands()[static_cast<std::size_t>(i)];
        if (command.kind == Engine::DrawCommand::Kind::Line)
        {
            line = i;
        }
        else if (command.kind == Engine::DrawCommand::Kind::Sprite && command.sprite != nullptr)
        {
            // Keeps the highest index of each sprite, so a line that comes after these comes after
            // all balls and all glows.
            lastBall = *command.sprite == "ball" ? i : lastBall;
            lastGlow = *command.sprite == "ball_glow" ? i : lastGlow;
        }
    }
    ASSERT_GE(line, 0);
    // Without a glow in the list the last comparison would pass with nothing to compare.
    EXPECT_GT(lastGlow, 0);
    EXPECT_GT(line, lastBall);
    EXPECT_GT(line, lastGlow);
    Release();
}

} // namespace
