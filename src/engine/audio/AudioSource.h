#pragma once
// One playback channel on an object: clip, mixer group, volume, pitch, loop.
//
//   auto& channel = holder.AddComponent<Engine::AudioSource>();
//   channel.SetClip(&clip); channel.SetOutputGroup("Effects"); channel.Play();

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine
{

class AudioClip;

class AudioSource final : public Component
{
public:
    using Component::Component;
    ~AudioSource() override;

    const AudioClip* clip() const { return _clip; }
    void SetClip(const AudioClip* clip) { _clip = clip; }
    const std::string& outputGroup() const { return _group; }
    void SetOutputGroup(std::string group) { _group = std::move(group); }
    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    /** starts the clip from the beginning, stopping what this channel played */
    void Play();
    void Stop();
    bool isPlaying() const;
    /** the clip's length in seconds, 0 without a clip */
    float clipLength() const;

    void Awake() override;

private:
    void RefreshVolume();

    const AudioClip* _clip = nullptr;
    std::string _group;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    int _voice = -1;
    ScopedConnection _mixerConnection;
};

} // namespace Engine
