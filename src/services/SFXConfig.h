#pragma once
#include "services/SoundType.h"

#include <string>

namespace Engine
{
class AudioClip;
}

namespace Services
{

class SFXPlayer;

/** One sound: its type, clip and how it plays (from data/Sounds.json). Alive for the whole run. */
class SFXConfig
{
public:
    SFXConfig() = default;
    SFXConfig(std::string name, SoundType type, const Engine::AudioClip* clip, std::string mixerGroup,
              float volume = 1.0f, float pitch = 1.0f, bool loop = false)
        : _name(std::move(name)), m_SoundType(type), m_Clip(clip), m_MixerGroup(std::move(mixerGroup)),
          m_Volume(volume), m_Pitch(pitch), m_Loop(loop)
    {
    }

    /** the asset's name, used in error lines */
    const std::string& name() const { return _name; }
    SoundType Type() const { return m_SoundType; }
    /** configs sharing a clip count as the same sound for IsPlaying and Stop */
    const Engine::AudioClip* Clip() const { return m_Clip; }
    /** "Music" or "Effects" */
    const std::string& MixerGroup() const { return m_MixerGroup; }
    float Volume() const { return m_Volume; }
    float Pitch() const { return m_Pitch; }
    bool Loop() const { return m_Loop; }
    SFXPlayer* Player() const { return m_Player; }

    /** overwrites the type under which the sound is found */
    void SetupType(SoundType type) { m_SoundType = type; }
    /** overwrites the player; null leaves the config without one */
    void SetupPlayer(SFXPlayer* player) { m_Player = player; }

    /** plays through the player; without a player it only logs an error */
    void Play();
    /** stops through the player; without a player it only logs an error */
    void Stop();

private:
    std::string _name;
    SFXPlayer* m_Player = nullptr;
    SoundType m_SoundType = SoundType::BackgroundMusic;
    const Engine::AudioClip* m_Clip = nullptr;
    std::string m_MixerGroup;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
};

} // namespace Services
