#pragma once
// The shapes drawn on the balls for players who tell colours apart poorly, one per ordinary colour, and
// the settings strip's icon that switches them. The shapes are white with a dark rim, so they read on
// every ball colour and are never tinted.

#include "SpriteBook.h"

#include <vector>

namespace Tools
{

class SymbolBook
{
public:
    /** every symbol with its file name */
    static std::vector<SpriteBook::Entry> Entries();

    /** a triangle pointing up */
    static Canvas Triangle();
    /** a square */
    static Canvas Square();
    /** a plus with round ends */
    static Canvas Plus();
    /** a five-point star */
    static Canvas Star();
    /** a diamond standing on a corner */
    static Canvas Diamond();
    /** a white icon of a triangle, a square and a disc, tinted by the switch */
    static Canvas Icon();
};

} // namespace Tools
