/*
 * Holds what one ball is and where it lies, as a plain value. The kind, look and score are fixed
 * at construction; the cell alone has a setter. Since holders keep copies, a new cell reaches a
 * ball on the board only when the changed copy is handed back to it, as BallsGenerator does
 * through BallController::Setup.
 */
#pragma once
#include "board/BallType.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <string>

namespace Model
{

/** The value record of one ball: its kind, look and current cell. Copied on every hand-over. */
class BallData
{
public:
    BallData() = default;
    BallData(BallType type, std::string sprite, Engine::Color color, Engine::Color lineColor,
             std::int32_t score, std::int32_t row, std::int32_t column)
        : m_Type(type), m_Sprite(std::move(sprite)), m_Color(color), m_LineColor(lineColor), m_Score(score),
          row(row), column(column)
    {
    }

    BallType Type() const { return m_Type; }
    const std::string& Sprite() const { return m_Sprite; }
    Engine::Color Color() const { return m_Color; }
    Engine::Color LineColor() const { return m_LineColor; }
    std::int32_t Score() const { return m_Score; }
    std::int32_t Row() const { return row; }
    std::int32_t Column() const { return column; }

    /** overwrites the cell of this copy */
    void SetupGridPos(std::int32_t newRow, std::int32_t newColumn)
    {
        row = newRow;
        column = newColumn;
    }

private:
    // A default record is thus a Red ball without a sprite and with score 0.
    BallType m_Type = BallType::Red;
    std::string m_Sprite;
    Engine::Color m_Color;
    Engine::Color m_LineColor;
    std::int32_t m_Score = 0;
    // Row 0 is the bottom row of the board, and rows count upwards.
    std::int32_t row = 0;
    std::int32_t column = 0;
};

} // namespace Model
