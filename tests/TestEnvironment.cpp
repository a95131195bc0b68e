// Linked into every test program: tests run with no display and no sound card, and find the
// built game and the shipped data, unless the caller set these variables already. ctest cannot
// hand a discovered test more than one environment variable, so the defaults live here.

#include <cstdlib>

namespace
{

const bool kDefaultsSet = []
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LINKFALL_BIN", LINKFALL_BIN_PATH, 0);
    setenv("LINKFALL_DATA", LINKFALL_DATA_DIR, 0);
    return true;
}();

} // namespace
