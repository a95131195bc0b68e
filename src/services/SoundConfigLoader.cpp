/*
 * Turns a JSON array of sound records into the configs that SFXPlayer takes over. Control runs
 * from the runtime overload through the file overload, which reads the text, to Parse, which hands
 * each element to ReadSound and either keeps the config or logs the problem. Failure stays local:
 * an unreadable file or document gives an empty list, while a bad element costs only itself.
 * Nothing is kept between calls.
 */
#include "services/SoundConfigLoader.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "services/JsonArrayFile.h"
#include "services/SFXPlayer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace Services
{

namespace
{

using Json = nlohmann::json;

// Result of reading one element: either config is set and problem is empty, or config is null and
// problem completes the error line. Parse decides by config alone.
struct SoundRecord
{
    std::string problem;
    std::unique_ptr<SFXConfig> config;
};

// Checks the fields one by one and returns at the first problem, so a record with two mistakes
// reports only the earlier one. The clip is loaded last, so a rejected record never loads audio.
SoundRecord ReadSound(const Json& element, const std::filesystem::path& soundsFolder,
                      Engine::AudioSystem& audio)
{
    if (!element.is_object())
    {
        return {"must be an object", nullptr};
    }
    // Gives a pointer into element, or null when the key is absent, so optional fields can tell
    // "not written" from "written with the wrong type". A JSON null counts as written and fails
    // the type checks below.
    const auto field = [&](const char* key) -> const Json*
    {
        const auto found = element.find(key);
        return found == element.end() ? nullptr : &*found;
    };
    const Json* type = field("soundType");
    if (type == nullptr || !type->is_string())
    {
        return {"\"soundType\" must name a sound", nullptr};
    }
    const auto soundType = ParseSoundType(type->get<std::string>());
    if (!soundType)
    {
        return {"unknown sound type \"" + type->get<std::string>() + "\"", nullptr};
    }
    // The check must come before the path is joined: with std::filesystem, an absolute right-hand
    // path would replace soundsFolder altogether.
    const Json* clip = field("clip");
    // A clip is a plain file name inside the sounds folder: data must not reach other files.
    if (clip == nullptr || !clip->is_string() ||
        !Engine::FileSystem::IsPlainFileName(clip->get<std::string>()))
    {
        return {"\"clip\" must be a file name in the sounds folder", nullptr};
    }
    // A missing group means Effects, but a written one has to match one of the two names exactly,
    // case included: "music" is rejected.
    const Json* group = field("mixerGroup");
    std::string mixerGroup = SFXPlayer::kEffectsGroup;
    if (group != nullptr)
    {
        if (!group->is_string() || (group->get<std::string>() != SFXPlayer::kMusicGroup &&
                                    group->get<std::string>() != SFXPlayer::kEffectsGroup))
        {
            return {"\"mixerGroup\" must be \"Music\" or \"Effects\"", nullptr};
        }
        mixerGroup = group->get<std::string>();
    }
    // Slot 0 is volume and slot 1 is pitch, in step with numberKeys and with the constructor call
    // at the end. A missing key leaves 1.
    float numbers[2] = {1.0f, 1.0f};
    const char* numberKeys[2] = {"volume", "pitch"};
    for (int i = 0; i < 2; ++i)
    {
        if (const Json* value = field(numberKeys[i]))
        {
            if (!value->is_number())
            {
                return {std::string("\"") + numberKeys[i] + "\" must be a number", nullptr};
            }
            // Narrowing a double beyond the float range is undefined.
            const double number = value->get<double>();
            // For example, 1e39 fits a double but exceeds the largest float, about 3.4e38, so the
            // record is refused. Negative values within the range pass.
            if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max()))
            {
                return {std::string("\"") + numberKeys[i] + "\" is out of range", nullptr};
            }
            numbers[i] = static_cast<float>(number);
        }
    }
    bool loop = false;
    if (const Json* value = field("loop"))
    {
        if (!value->is_boolean())
        {
            return {"\"loop\" must be true or false", nullptr};
        }
        loop = value->get<bool>();
    }
    // The name is the one lenient field: when it is absent or not a string, the type's own name is
    // used and no problem is reported.
    std::string name = std::string(SoundTypeName(*soundType));
    if (const Json* value = field("name"); value != nullptr && value->is_string())
    {
        name = value->get<std::string>();
    }
    // The result is not checked, so the config is made whatever LoadClip returns.
    const Engine::AudioClip* loaded = audio.LoadClip((soundsFolder / clip->get<std::string>()).string());
    return {"", std::make_unique<SFXConfig>(std::move(name), *soundType, loaded, std::move(mixerGroup),
                                            numbers[0], numbers[1], loop)};
}

} // namespace

std::vector<std::unique_ptr<SFXConfig>> SoundConfigLoader::Load(Engine::Runtime& runtime)
{
    return Load(runtime.files().dataPath() / "Sounds.json", runtime.files().assetPath() / "sounds",
                runtime.audio());
}

std::vector<std::unique_ptr<SFXConfig>> SoundConfigLoader::Load(const std::filesystem::path& file,
                                                                const std::filesystem::path& soundsFolder,
                                                                Engine::AudioSystem& audio)
{
    const auto text = Engine::FileSystem::ReadText(file);
    if (!text)
    {
        Engine::Log::Error("{0}: cannot be read; the game plays no sound", file.string());
        return {};
    }
    return Parse(*text, file.string(), soundsFolder, audio);
}

// Keeps the order of the array and does not look for duplicates. Order matters, because
// SFXPlayer's lookup by type takes the first match: of two "Click" records, the earlier one plays.
std::vector<std::unique_ptr<SFXConfig>> SoundConfigLoader::Parse(const std::string& text,
                                                                 const std::string& fileName,
                                                                 const std::filesystem::path& soundsFolder,
                                                                 Engine::AudioSystem& audio)
{
    std::vector<std::unique_ptr<SFXConfig>> configs;
    const auto document = JsonArrayFile::Parse(text, fileName, "the game plays no sound");
    if (!document)
    {
        return configs;
    }
    for (std::size_t i = 0; i < document->size(); ++i)
    {
        SoundRecord record = ReadSound((*document)[i], soundsFolder, audio);
        if (!record.config)
        {
            // Elements are counted from 0, so the second record of the array is reported as
            // element 1.
            Engine::Log::Error("{0}: element {1}: {2}; left out", fileName, i, record.problem);
            continue;
        }
        configs.push_back(std::move(record.config));
    }
    return configs;
}

} // namespace Services
