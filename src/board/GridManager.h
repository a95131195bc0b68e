#pragma once
#include "base/IInjectionObject.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class RectTransform;
}

namespace Managers
{

/** The grid geometry: maps a (row, column) cell to the rectangle its ball is shown in. Row 0 is the bottom
 * row. */
class GridManager final : public Engine::Component, public Services::IInjectionObject
{
public:
    /** points: one rectangle per cell, row by row from row 0, columns in increasing order */
    GridManager(Engine::GameObject& gameObject, std::vector<Engine::RectTransform*> points,
                std::int32_t rowCount, std::int32_t columnCount);

    /** builds the [row, column] table from the point list; cells without a point stay empty */
    void Awake() override;

    /** the authored counts */
    std::int32_t RowCount() const { return m_RowCount; }
    std::int32_t ColumnCount() const { return m_ColumnCount; }

    /** the rectangle of a cell; out of range: an info line and null */
    Engine::RectTransform* GetPointRect(std::int32_t row, std::int32_t column) const;
    /** the anchored position of a cell's rectangle; out of range: an error line and (0, 0) */
    Engine::Vector2 GetPointPosition(std::int32_t row, std::int32_t column) const;

private:
    bool InRange(std::int32_t row, std::int32_t column) const;

    std::vector<Engine::RectTransform*> m_GridPoints;
    std::int32_t m_RowCount = 0;
    std::int32_t m_ColumnCount = 0;
    // Built at start-up, rows outer: entry row * columns + column.
    std::vector<std::vector<Engine::RectTransform*>> sortedPoints;
};

} // namespace Managers
