/*
 * Turns a flat list of rectangles into a table indexed by row and column, then answers lookups
 * from it. The constructor only stores the list and the counts; Awake fills the table, and until
 * then it is empty and each lookup counts as out of range. Both getters go through the same bounds
 * test, which reads the table's real size rather than the authored counts.
 */
#include "board/GridManager.h"

#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>

namespace Managers
{

namespace
{
constexpr const char* kOutOfRange = "Your row ({0}) or column ({1}) is out of rang!";
}

GridManager::GridManager(Engine::GameObject& gameObject, std::vector<Engine::RectTransform*> points,
                         std::int32_t rowCount, std::int32_t columnCount)
    : Component(gameObject), m_GridPoints(std::move(points)), m_RowCount(rowCount), m_ColumnCount(columnCount)
{
}

void GridManager::Awake()
{
    // A negative count becomes 0 before the cast; as an unsigned size it would turn huge.
    const auto rows = static_cast<std::size_t>(std::max(m_RowCount, 0));
    const auto columns = static_cast<std::size_t>(std::max(m_ColumnCount, 0));
    if (m_GridPoints.size() < rows * columns)
    {
        // A short list would leave cells without a place to show their ball.
        Engine::Log::Error("Grid has {0} points for {1} x {2} cells", m_GridPoints.size(), m_RowCount,
                           m_ColumnCount);
    }
    sortedPoints.assign(rows, std::vector<Engine::RectTransform*>(columns, nullptr));
    for (std::size_t i = 0; i < rows; ++i)
    {
        for (std::size_t j = 0; j < columns; ++j)
        {
            // With 7 columns, cell (2, 3) takes point 2 * 7 + 3 = 17.
            const std::size_t index = i * columns + j;
            if (index < m_GridPoints.size())
            {
                sortedPoints[i][j] = m_GridPoints[index];
            }
        }
    }
}

bool GridManager::InRange(std::int32_t row, std::int32_t column) const
{
    // The row is checked before it indexes the table for that row's width.
    return row >= 0 && column >= 0 && static_cast<std::size_t>(row) < sortedPoints.size() &&
           static_cast<std::size_t>(column) < sortedPoints[static_cast<std::size_t>(row)].size();
}

Engine::RectTransform* GridManager::GetPointRect(std::int32_t row, std::int32_t column) const
{
    if (!InRange(row, column))
    {
        Engine::Log::Info(kOutOfRange, row, column);
        return nullptr;
    }
    return sortedPoints[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

Engine::Vector2 GridManager::GetPointPosition(std::int32_t row, std::int32_t column) const
{
    if (!InRange(row, column))
    {
        Engine::Log::Error(kOutOfRange, row, column);
        return {0.0f, 0.0f};
    }
    const Engine::RectTransform* rect =
        sortedPoints[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    // A cell inside the table but without a point gives (0, 0) with no log line.
    return rect != nullptr ? rect->anchoredPosition() : Engine::Vector2{0.0f, 0.0f};
}

} // namespace Managers
