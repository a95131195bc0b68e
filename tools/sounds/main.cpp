// make_sounds <outdir>: makes every sound of the game into <outdir>/<name>.wav.

#include "SoundBook.h"
#include "WavWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// Returns 2 for wrong usage, 1 when the folder or a file can't be written and 0 when all went
// well. The first failed write ends the run, and the files written before it stay in the folder.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_sounds <outdir>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // A folder that already exists is no error here, so the tool can run again over its own
    // output.
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        std::fprintf(stderr, "make_sounds: cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const auto& entry : Tools::SoundBook::Entries())
    {
        Tools::SampleBuffer sound = entry.make();
        sound.NormaliseTo(-3.0f);
        const std::filesystem::path path = folder / (entry.name + ".wav");
        std::string message;
        if (!Tools::WavWriter::Save(sound, path, message))
        {
            std::fprintf(stderr, "make_sounds: cannot write %s: %s\n", path.string().c_str(),
                         message.c_str());
            return 1;
        }
    }
    return 0;
}
