#pragma once
// The runtime's audio: the mixer, the back end and the clip cache.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/IAudioBackend.h"

#include <map>
#include <memory>
#include <string>

namespace Engine
{

class AudioSystem
{
public:
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
    ~AudioSystem();

    AudioMixer& mixer() { return _mixer; }
    IAudioBackend& backend() { return *_backend; }

    /** loads a clip once per path; null (and an error line) when the file cannot be read */
    const AudioClip* LoadClip(const std::string& path);

private:
    std::unique_ptr<IAudioBackend> _backend;
    AudioMixer _mixer;
    std::map<std::string, std::unique_ptr<AudioClip>> _clips;
};

} // namespace Engine
