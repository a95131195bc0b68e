#pragma once
// The runtime's audio: the mixer, the back end and the clip cache.
//
//   Engine::AudioSystem& audio = runtime.audio();
//   audio.mixer().AddGroup("Effects", "effects_vol");
//   const Engine::AudioClip* clip = audio.LoadClip(soundsFolder + "/Click.wav");   // null: not loaded
//   auto& channel = holder.AddComponent<Engine::AudioSource>();
//   channel.SetClip(clip);
//   channel.SetOutputGroup("Effects");
//   channel.Play();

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
    /** plays through the back end; null uses the silent one */
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
    ~AudioSystem();

    AudioMixer& mixer() { return _mixer; }
    IAudioBackend& backend() { return *_backend; }

    /** loads a clip once per path; null and an error line naming the file when it cannot be loaded (a
     *  failure is not remembered, so a later call tries again) */
    const AudioClip* LoadClip(const std::string& path);

private:
    std::unique_ptr<IAudioBackend> _backend;
    AudioMixer _mixer;
    std::map<std::string, std::unique_ptr<AudioClip>> _clips;
};

} // namespace Engine
