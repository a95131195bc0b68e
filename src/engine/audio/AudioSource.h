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
    /** the clip of the next Play; a playing voice keeps its clip */
    void SetClip(const AudioClip* clip) { _clip = clip; }
    const std::string& outputGroup() const { return _group; }
    /** the mixer group whose gain scales this channel; a playing voice follows at once */
    void SetOutputGroup(std::string group);
    float volume() const { return _volume; }
    /** the channel's own volume, clamped to 0..1; heard as volume x group gain */
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    /** the speed of the next Play; a clip at pitch 2 lasts half its length */
    void SetPitch(float pitch) { _pitch = pitch; }
    bool loop() const { return _loop; }
    /** whether the next Play repeats until stopped */
    void SetLoop(bool loop) { _loop = loop; }

    /** starts the clip from the beginning, stopping what this channel played; without a clip it only stops */
    void Play();
    /** stops the voice; does nothing when nothing plays */
    void Stop();
    /** whether the back end still plays this channel's voice */
    bool isPlaying() const;
    /** the clip's length in seconds, 0 without a clip */
    float clipLength() const;

    /** follows the mixer from now on */
    void Awake() override;

private:
    float EffectiveVolume() const;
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
