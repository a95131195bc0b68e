/*
 * Checks how the grid turns a flat list of points into rows and columns, and how it answers for
 * cells outside its bounds or past the end of the list. A cell's place in the list is row *
 * columns + column. The fixture spaces the points by 10 in x, so a position read back tells which
 * point was used.
 */
#include "board/GridManager.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

class GridManagerTest : public Support::RuntimeFixture
{
protected:
    // A 3 x 4 grid whose point i sits at (10 i, 0).
    Managers::GridManager& MakeGrid(int rows = 3, int columns = 4, int pointCount = 12)
    {
        // The number of points is independent of rows and columns, so a test can hand over fewer
        // points than there are cells.
        auto& holder = MakeObject("Grid");
        std::vector<Engine::RectTransform*> points;
        for (int i = 0; i < pointCount; ++i)
        {
            auto& point = MakeObject("Point" + std::to_string(i), &holder);
            point.rectTransform().SetAnchoredPosition({10.0f * static_cast<float>(i), 0.0f});
            points.push_back(&point.rectTransform());
        }
        // Kept so that tests can compare the grid's answers with the points by index; each call
        // replaces the list.
        _points = points;
        return holder.AddComponent<Managers::GridManager>(points, rows, columns);
    }

    std::vector<Engine::RectTransform*> _points;
};

TEST_F(GridManagerTest, IndexesThePointListRowByRow)
{
    auto& grid = MakeGrid();
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(grid.GetPointRect(0, 0), _points[0]);
    EXPECT_EQ(grid.GetPointRect(1, 0), _points[4]);
    // 2 * 4 + 3 = 11, the last of the twelve points.
    EXPECT_EQ(grid.GetPointRect(2, 3), _points[11]);
    // 1 * 4 + 2 = 6, and point 6 sits at x = 60.
    EXPECT_EQ(grid.GetPointPosition(1, 2), (Engine::Vector2{60.0f, 0.0f}));
}

TEST_F(GridManagerTest, OutOfRangeLookupsLogAndYieldNothing)
{
    auto& grid = MakeGrid();
    struct Case
    {
        int row;
        int column;
        const char* text;
    };
    // Valid rows are 0 to 2 and columns 0 to 3; each case breaks one bound and keeps the other
    // index valid. The texts must match the grid's message to the letter.
    const Case cases[] = {
        {-1, 0, "Your row (-1) or column (0) is out of rang!"},
        {3, 0, "Your row (3) or column (0) is out of rang!"},
        {0, 4, "Your row (0) or column (4) is out of rang!"},
        {0, -2, "Your row (0) or column (-2) is out of rang!"},
    };
    for (const Case& c : cases)
    {
        // Both lookups write the same text, but the rect lookup logs it as Info and the position
        // lookup as Error, so one capture can tell them apart.
        Engine::LogCapture capture;
        EXPECT_EQ(grid.GetPointRect(c.row, c.column), nullptr) << c.text;
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, c.text)) << c.text;
        // Zero is also where point 0 lies, so the log is what tells a failed lookup from a real
        // answer.
        EXPECT_EQ(grid.GetPointPosition(c.row, c.column), (Engine::Vector2{0.0f, 0.0f})) << c.text;
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, c.text)) << c.text;
    }
}

TEST_F(GridManagerTest, AShortPointListIsReportedAndLeavesTheMissingCellsEmpty)
{
    // Must be open before the grid is made, as the shortage is reported while the grid is being
    // set up.
    Engine::LogCapture capture;
    auto& grid = MakeGrid(3, 4, 10);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Grid has 10 points for 3 x 4 cells"));
    // With ten points the last index is 9, which is cell (2, 1). Cells (2, 2) and (2, 3) would
    // need points 10 and 11 and so stay empty.
    EXPECT_EQ(grid.GetPointRect(2, 1), _points[9]);
    EXPECT_EQ(grid.GetPointRect(2, 2), nullptr);
    EXPECT_EQ(grid.GetPointPosition(2, 3), (Engine::Vector2{0.0f, 0.0f}));
}

} // namespace
