#pragma once
// Reads the sounds from data/Sounds.json: a JSON array of records
//   {"soundType": "Click", "clip": "Click.wav", "mixerGroup": "Effects", "volume": 1, "pitch": 1, "loop":
//   false}
// Clips come from <asset folder>/sounds/<clip>. A record with a problem is left out with an error line
// naming the file, the element and the problem; a clip that cannot be loaded keeps its config (it plays
// silence for no time, so callers waiting for its end still go on).

#include "services/SFXConfig.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class AudioSystem;
class Runtime;
} // namespace Engine

namespace Services
{

class SoundConfigLoader
{
public:
    /** the sounds of the runtime's data folder, clips from its asset folder */
    static std::vector<std::unique_ptr<SFXConfig>> Load(Engine::Runtime& runtime);
    /** the sounds of a file; a missing or broken file gives none and an error line */
    static std::vector<std::unique_ptr<SFXConfig>> Load(const std::filesystem::path& file,
                                                        const std::filesystem::path& soundsFolder,
                                                        Engine::AudioSystem& audio);
    /** the sounds of a file's text */
    static std::vector<std::unique_ptr<SFXConfig>> Parse(const std::string& text, const std::string& fileName,
                                                         const std::filesystem::path& soundsFolder,
                                                         Engine::AudioSystem& audio);
};

} // namespace Services
