#pragma once
// Plays the game's sounds on a pool of channels and silences music or effects on the mixer.
//
//   Services::SFXPlayer player(Services::SoundConfigLoader::Load(runtime));
//   player.Setup(hostComponent);                      // routines run on the host
//   player.Play(Services::SoundType::Click);
//   player.Play({SoundType::LevelComplete, SoundType::StartLevel}, [] { ... });   // one after the other
//   player.MuteMusic(false);                           // keeps playing at -80 dB

#include "engine/routines/Routine.h"
#include "services/SFXConfig.h"
#include "services/SoundType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Engine
{
class AudioMixer;
class AudioSource;
class Component;
class GameObject;
} // namespace Engine

namespace Services
{

class SFXPlayer
{
public:
    static constexpr const char* kHolderName = "AudioSourcesHolder";
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kEffectsGroup = "Effects";
    static constexpr const char* kMusicParameter = "music_vol";
    static constexpr const char* kEffectsParameter = "effects_vol";
    static constexpr float kAudibleDecibels = 0.0f;
    static constexpr float kSilentDecibels = -80.0f;
    /** the end-of-clip wait is the clip's length plus this */
    static constexpr float kEndOfClipMargin = 0.01f;
    /** ordered play looks at its current sound this often */
    static constexpr float kOrderedStep = 0.1f;

    /** takes the sound configs and becomes their player */
    explicit SFXPlayer(std::vector<std::unique_ptr<SFXConfig>> soundsConfigs = {});
    SFXPlayer(const SFXPlayer&) = delete;
    SFXPlayer& operator=(const SFXPlayer&) = delete;

    /** once at start: the holder object, the pool with one channel, the two mixer groups; routines run on
     *  the host */
    void Setup(Engine::Component& routineRunner);

    /** plays one config, restarting it when it already plays; onEnd comes one clip length (plus 0.01 s)
     *  after this start, also when the sound was restarted or cut sooner; false only for a missing config */
    bool Play(const SFXConfig* config, std::function<void()> onEnd = {});
    /** plays the first config of the type; nothing (and an error line) when the type has none */
    const SFXConfig* Play(SoundType soundType, std::function<void()> onEnd = {});
    /** plays the types one after the other; onEnd 0.1 s after the last started; stops at a type
     *  without config and then never calls onEnd; an empty list does nothing */
    void Play(const std::vector<SoundType>& soundTypes, std::function<void()> onEnd = {});
    /** stops the channel holding the config's clip if it plays */
    void Stop(const SFXConfig* config);
    /** the first channel holding the config's clip goes into channel; true when that one plays */
    bool IsPlaying(const SFXConfig& config, Engine::AudioSource*& channel) const;
    /** the first channel without a clip or not playing; a new one on the holder when all are busy */
    Engine::AudioSource& GetFreeSource();
    /** effects audible (0 dB) or silent (-80 dB); playback goes on */
    void MuteSounds(bool isOn);
    /** music audible (0 dB) or silent (-80 dB); playback goes on */
    void MuteMusic(bool isOn);

    /** the configs playable by type; a lookup takes the first of a type */
    const std::vector<std::unique_ptr<SFXConfig>>& SoundsConfigs() const { return m_SoundsConfigs; }
    /** the first config of the type, or null; logs nothing */
    SFXConfig* FindConfig(SoundType soundType) const;
    /** the pool in joining order */
    const std::vector<Engine::AudioSource*>& Sources() const { return sources; }
    /** the object carrying the channels; null before Setup */
    Engine::GameObject* SourcesHolder() const { return sourcesHolder; }

private:
    Engine::AudioSource& PlaySource(const SFXConfig& config);
    const SFXConfig* FindOrLog(SoundType soundType) const;
    void PlayFound(const SFXConfig& config, std::function<void()> onEnd);
    Engine::Routine SourcePlayer(Engine::AudioSource& channel, std::function<void()> onEnd);
    Engine::Routine SourcesOrderedPlayer(std::vector<SoundType> soundTypes, std::function<void()> onEnd);

    Engine::AudioMixer* m_MasterMixer = nullptr;
    std::vector<std::unique_ptr<SFXConfig>> m_SoundsConfigs;
    std::vector<Engine::AudioSource*> sources;
    Engine::GameObject* sourcesHolder = nullptr;
    Engine::Component* routineRunner = nullptr;
    /** how many plays each channel has started; an end-of-clip wait stops its channel only while the
     *  count is still the one of its own play */
    std::map<const Engine::AudioSource*, std::uint64_t> _plays;
    /** lives as long as the player; routines on the host check it */
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Services
