// Sounds.json as a designer may write it, with the clips the build made: any text gives sound records
// and error lines that name the file, or the clip the sounds folder does not hold.

#include "engine/audio/AudioSystem.h"
#include "fuzz/FuzzSupport.h"
#include "services/SoundConfigLoader.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Engine::AudioSystem audio(nullptr);
    static const std::filesystem::path sounds = std::filesystem::path(LINKFALL_ASSET_DIR) / "sounds";
    // A clip that cannot be loaded is named by its own path.
    Fuzz::ReaderRun run("Sounds.json", "Cannot load audio clip " + sounds.string());
    const auto configs =
        Services::SoundConfigLoader::Parse(Fuzz::Text(data, size), run.fileName, sounds, audio);
    for (const auto& config : configs)
    {
        if (config == nullptr)
        {
            Fuzz::Finding("an empty sound record");
        }
    }
    return 0;
}
