// Balls.json as a designer may write it: any text gives at least one colour to draw from and the
// special ball, and error lines that name the file.

#include "board/BallConfigLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::ReaderRun run("Balls.json");
    const Model::BallConfigSet set = Model::BallConfigLoader::Parse(Fuzz::Text(data, size), run.fileName);
    if (set.ordinary.empty())
    {
        Fuzz::Finding("no colour to draw balls from");
    }
    return 0;
}
