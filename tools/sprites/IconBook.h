#pragma once
// The small white icons (128 x 128, on transparent), tinted by the game at run time. Each is drawn
// in a 100 x 100 design square with the same stroke weight so they read as one set.

#include "SpriteBook.h"

#include <vector>

namespace Tools
{

class IconBook
{
public:
    /** every icon with its file name */
    static std::vector<SpriteBook::Entry> Entries();

    /** two beamed notes */
    static Canvas Music();
    /** a speaker with two sound waves */
    static Canvas Sound();
    /** a bell */
    static Canvas Notifications();
    /** three linked dots */
    static Canvas Share();
    /** a circular arrow turning clockwise */
    static Canvas Replay();
    /** a gift box with a bow */
    static Canvas Rewards();
    /** a gear */
    static Canvas Settings();
    /** an X */
    static Canvas Close();
    /** a stopwatch */
    static Canvas Clock();
    /** a bullseye */
    static Canvas Target();
    /** two footprints */
    static Canvas Moves();
    /** a padlock */
    static Canvas Lock();
    /** a check mark */
    static Canvas Tick();
    /** a rounded triangle pointing right: start playing */
    static Canvas Play();
};

} // namespace Tools
