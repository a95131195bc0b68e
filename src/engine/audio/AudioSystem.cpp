/*
 * Owns the back end and a clip cache keyed by the exact path string, asking the back end only on a
 * cache miss. The raw pointers handed out stay valid while the system lives, since entries are not
 * removed and each clip has its own allocation.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/detail/SilentAudioBackend.h"
#include "engine/core/Log.h"

#include <filesystem>

namespace Engine
{

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend) : _backend(std::move(backend))
{
    if (_backend == nullptr)
    {
        _backend = std::make_unique<detail::SilentAudioBackend>();
    }
}

AudioSystem::~AudioSystem() = default;

const AudioClip* AudioSystem::LoadClip(const std::string& path)
{
    if (const auto found = _clips.find(path); found != _clips.end())
    {
        return found->second.get();
    }
    float length = 0.0f;
    const int id = _backend->LoadClip(path, length);
    if (id < 0)
    {
        // Not cached: a file that appears later can still be loaded.
        Log::Error("Cannot load audio clip {0}", path);
        return nullptr;
    }
    // The first argument drops folder and extension: "sounds/Pop.wav" gives "Pop".
    auto clip = std::make_unique<AudioClip>(std::filesystem::path(path).stem().string(), length, id);
    const AudioClip* result = clip.get();
    _clips.emplace(path, std::move(clip));
    return result;
}

} // namespace Engine
