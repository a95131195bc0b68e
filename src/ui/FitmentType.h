#pragma once

namespace UISystem
{

/** The safe-area edge a one-edge fit or move works against. */
enum class FitmentType
{
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
};

} // namespace UISystem
