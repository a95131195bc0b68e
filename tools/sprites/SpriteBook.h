#pragma once
// The game's pictures other than the small icons: balls, the hand, the bomb, the star, panels,
// buttons, cells and the background. White and grey where the game tints them at run time.

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace Tools
{

class SpriteBook
{
public:
    struct Entry
    {
        std::string name; // the file name without ".bmp"
        std::function<Canvas()> draw;
    };

    /** every sprite of this book with its file name */
    static std::vector<Entry> Entries();

    /** a glossy grey sphere, tinted to the ball's colour */
    static Canvas Ball();
    /** a bright ring with a halo, laid over a selected ball */
    static Canvas BallGlow();
    /** a wooden crate in its own colours, never tinted */
    static Canvas BallSpecial();
    /** a white pointing hand with a dark outline; the fingertip is at the top centre */
    static Canvas Hand();
    /** a black bomb with a fuse and a spark, in its own colours */
    static Canvas Bomb();
    /** a bevelled five-point star */
    static Canvas Star();
    /** a white rounded rectangle */
    static Canvas Panel();
    /** a white pill with a darker lower lip */
    static Canvas Button();
    /** a white disc */
    static Canvas Circle();
    /** a white-hot glow, full in the middle and fading through orange to nothing: a blast's flash */
    static Canvas BlastFlash();
    /** a thin warm-white ring with a soft halo: a blast's shock wave */
    static Canvas BlastRing();
    /** a faint rounded square for the board's cells */
    static Canvas Cell();
    /** the full-screen backdrop: a blue-violet gradient with faint circles */
    static Canvas Background();
};

} // namespace Tools
