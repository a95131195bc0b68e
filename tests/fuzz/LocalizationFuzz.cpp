// A language file as a translator may write it: any text gives texts whose fonts are plain file names
// (a name from data never reaches another folder), and error lines that name the file.

#include "engine/storage/FileSystem.h"
#include "fuzz/FuzzSupport.h"
#include "services/LocalizationConfigLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::ReaderRun run("Localization/French.json");
    const auto config = Localization::LocalizationConfigLoader::Parse(Fuzz::Text(data, size), run.fileName);
    if (!config)
    {
        return 0;
    }
    for (const auto& text : config->localizations)
    {
        if (!text.font.empty() && !Engine::FileSystem::IsPlainFileName(text.font))
        {
            Fuzz::Finding("a font that is not a plain file name: " + text.font);
        }
    }
    return 0;
}
