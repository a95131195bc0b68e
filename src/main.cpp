// linkfall: the launcher reads the command line, picks the windowed or the headless back end, builds
// the game's scene and runs it, from a script when one is given.

#include "driver/Launcher.h"

int main(int argc, char** argv)
{
    return Driver::Launcher::Main(argc, argv);
}
