/*
 * Plays configured sounds on a growing pool of audio sources held by one scene object. Setup has
 * to come before playing, since it makes the holder and the first source and keeps the host that
 * runs the routines. A single sound stops an earlier run of its clip, takes a free source and,
 * unless it loops, leaves a routine waiting for its end. A start count per source tells that
 * routine whether the source has been reused meanwhile. Ordered sounds run in one routine that
 * polls the current source.
 */
#include "services/SFXPlayer.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "services/Yielders.h"

#include <algorithm>

namespace Services
{

SFXPlayer::SFXPlayer(std::vector<std::unique_ptr<SFXConfig>> soundsConfigs)
    : m_SoundsConfigs(std::move(soundsConfigs))
{
    for (const auto& config : m_SoundsConfigs)
    {
        // Lets a config's own Play and Stop reach this player.
        config->SetupPlayer(this);
    }
}

void SFXPlayer::Setup(Engine::Component& host)
{
    routineRunner = &host;
    Engine::Runtime& runtime = host.runtime();
    m_MasterMixer = &runtime.audio().mixer();
    // Groups already on the mixer are left alone, so Setup can run again on the same mixer.
    if (!m_MasterMixer->HasGroup(kMusicGroup))
    {
        m_MasterMixer->AddGroup(kMusicGroup, kMusicParameter);
    }
    if (!m_MasterMixer->HasGroup(kEffectsGroup))
    {
        m_MasterMixer->AddGroup(kEffectsGroup, kEffectsParameter);
    }

    sources.clear();
    _plays.clear();
    sourcesHolder = &Engine::GameObject::Create(runtime, kHolderName);
    sourcesHolder->DontDestroyOnLoad();
    sources.push_back(&sourcesHolder->AddComponent<Engine::AudioSource>());
}

bool SFXPlayer::Play(const SFXConfig* config, std::function<void()> onEnd)
{
    if (config == nullptr)
    {
        Engine::Log::Error("Config is null!");
        return false;
    }
    if (routineRunner == nullptr)
    {
        // Without Setup there is no channel to play on; saying so beats a crash.
        Engine::Log::Error("SFXPlayer is not set up: {0} did not play", config->name());
        return false;
    }
    PlayFound(*config, std::move(onEnd));
    return true;
}

const SFXConfig* SFXPlayer::Play(SoundType soundType, std::function<void()> onEnd)
{
    const SFXConfig* config = FindOrLog(soundType);
    if (config == nullptr)
    {
        return nullptr;
    }
    // Null therefore means either an unknown type or a player that is not set up.
    return Play(config, std::move(onEnd)) ? config : nullptr;
}

void SFXPlayer::Play(const std::vector<SoundType>& soundTypes, std::function<void()> onEnd)
{
    if (soundTypes.empty())
    {
        return;
    }
    if (routineRunner == nullptr)
    {
        Engine::Log::Error("SFXPlayer is not set up: the ordered sounds did not play");
        return;
    }
    routineRunner->StartCoroutine(SourcesOrderedPlayer(soundTypes, std::move(onEnd))).Detach();
}

void SFXPlayer::Stop(const SFXConfig* config)
{
    if (config == nullptr)
    {
        return;
    }
    Engine::AudioSource* channel = nullptr;
    if (IsPlaying(*config, channel))
    {
        channel->Stop();
    }
}

// Looks at the first source holding the clip and no further. The channel can be set although the
// result is false, when that source has the clip but is not playing.
bool SFXPlayer::IsPlaying(const SFXConfig& config, Engine::AudioSource*& channel) const
{
    channel = nullptr;
    const auto found =
        std::find_if(sources.begin(), sources.end(),
                     [&](const Engine::AudioSource* source) { return source->clip() == config.Clip(); });
    if (found == sources.end())
    {
        return false;
    }
    channel = *found;
    return channel->isPlaying();
}

// When every source is busy the pool grows: with three playing, a fourth sound gets a fourth
// source. PlaySource then adds it to the list.
Engine::AudioSource& SFXPlayer::GetFreeSource()
{
    for (Engine::AudioSource* source : sources)
    {
        if (source->clip() == nullptr || !source->isPlaying())
        {
            return *source;
        }
    }
    return sourcesHolder->AddComponent<Engine::AudioSource>();
}

// Despite the name, true makes the effects audible and false silences them. Without the mixer that
// Setup supplies, the call does nothing and is not remembered.
void SFXPlayer::MuteSounds(bool isOn)
{
    if (m_MasterMixer != nullptr)
    {
        m_MasterMixer->SetFloat(kEffectsParameter, isOn ? kAudibleDecibels : kSilentDecibels);
    }
}

// Takes isOn in the same sense as MuteSounds: true is audible.
void SFXPlayer::MuteMusic(bool isOn)
{
    if (m_MasterMixer != nullptr)
    {
        m_MasterMixer->SetFloat(kMusicParameter, isOn ? kAudibleDecibels : kSilentDecibels);
    }
}

SFXConfig* SFXPlayer::FindConfig(SoundType soundType) const
{
    for (const auto& config : m_SoundsConfigs)
    {
        // When configs share a type, the first in the list is used.
        if (config->Type() == soundType)
        {
            return config.get();
        }
    }
    return nullptr;
}

const SFXConfig* SFXPlayer::FindOrLog(SoundType soundType) const
{
    const SFXConfig* config = FindConfig(soundType);
    if (config == nullptr)
    {
        Engine::Log::Error("{0}  did not found!", SoundTypeName(soundType));
    }
    return config;
}

void SFXPlayer::PlayFound(const SFXConfig& config, std::function<void()> onEnd)
{
    Engine::AudioSource* playing = nullptr;
    if (IsPlaying(config, playing))
    {
        // The same clip restarts instead of overlapping itself.
        playing->Stop();
    }
    Engine::AudioSource& channel = PlaySource(config);
    // A loop has no end to wait for, so its onEnd is dropped uncalled.
    if (!config.Loop())
    {
        routineRunner->StartCoroutine(SourcePlayer(channel, std::move(onEnd))).Detach();
    }
}

Engine::AudioSource& SFXPlayer::PlaySource(const SFXConfig& config)
{
    Engine::AudioSource& channel = GetFreeSource();
    channel.SetClip(config.Clip());
    channel.SetOutputGroup(config.MixerGroup());
    channel.SetVolume(config.Volume());
    channel.SetPitch(config.Pitch());
    channel.SetLoop(config.Loop());
    if (std::find(sources.begin(), sources.end(), &channel) == sources.end())
    {
        sources.push_back(&channel);
    }
    // Numbers this start for SourcePlayer. The first start gives 1 and its wait remembers 1; a
    // restart gives 2, so the first wait finds 2 and leaves the new sound playing.
    ++_plays[&channel];
    channel.Play();
    return channel;
}

Engine::Routine SFXPlayer::SourcePlayer(Engine::AudioSource& channel, std::function<void()> onEnd)
{
    const std::weak_ptr<bool> alive = _alive;
    const float length = channel.clipLength();
    // Length and number are taken before the wait, because the source may hold another clip
    // afterwards.
    const std::uint64_t play = _plays[&channel];
    co_await Yielders::Get(length + kEndOfClipMargin);
    // Must come before _plays is touched: the map is gone once the player is destroyed.
    if (alive.expired())
    {
        co_return;
    }
    // A sound started on the channel since (the same one restarted, or another) is not this wait's to stop.
    if (_plays[&channel] == play)
    {
        channel.Stop();
    }
    // Runs even if the sound was stopped early or the source reused; Stop does not cancel the
    // wait.
    if (onEnd)
    {
        onEnd();
    }
}

// Takes the list by value, as the routine outlives the call that started it.
Engine::Routine SFXPlayer::SourcesOrderedPlayer(std::vector<SoundType> soundTypes,
                                                std::function<void()> onEnd)
{
    // The player may go before its host; the routine then ends at its next step.
    const std::weak_ptr<bool> alive = _alive;
    std::size_t index = 0;
    Engine::AudioSource* current = nullptr;
    bool isPlaying = false;
    for (;;)
    {
        if (alive.expired())
        {
            co_return;
        }
        if (index >= soundTypes.size())
        {
            if (onEnd)
            {
                onEnd();
            }
            co_return;
        }
        // For sounds A and B, the first step starts A and moves index to 1. Later steps skip this
        // block while A plays; once a step sees A stopped, the next one starts B.
        if (!isPlaying)
        {
            const SFXConfig* config = FindOrLog(soundTypes[index]);
            if (config == nullptr)
            {
                // An unknown type ends the whole sequence: the sounds after it are not played and
                // onEnd is not called.
                co_return;
            }
            // Goes past PlayFound, so another run of the same clip is not stopped and no
            // SourcePlayer wait is started.
            current = &PlaySource(*config);
            ++index;
        }
        isPlaying = current->isPlaying();
        co_await Yielders::Get(kOrderedStep);
    }
}

} // namespace Services
