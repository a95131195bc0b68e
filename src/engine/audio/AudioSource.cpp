/*
 * Plays one clip at a time and holds the back end's voice id, where a negative id means no voice.
 * The volume sent is the channel's own volume times its group's gain, worked out at Play and again
 * when either setter or the mixer reports a change. Clip, pitch and loop are read only at Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace Engine
{

AudioSource::~AudioSource()
{
    // A channel that goes away takes its sound with it.
    if (_voice >= 0)
    {
        runtime().audio().backend().Stop(_voice);
    }
}

void AudioSource::Awake()
{
    _mixerConnection = runtime().audio().mixer().onChanged.Subscribe([this] { RefreshVolume(); });
}

void AudioSource::SetOutputGroup(std::string group)
{
    _group = std::move(group);
    RefreshVolume();
}

void AudioSource::SetVolume(float volume)
{
    // NaN fails the comparison and becomes 0.
    _volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    RefreshVolume();
}

void AudioSource::Play()
{
    Stop();
    if (_clip == nullptr)
    {
        return;
    }
    _voice = runtime().audio().backend().Play(_clip->backendId(), EffectiveVolume(), _pitch, _loop);
}

void AudioSource::Stop()
{
    if (_voice >= 0)
    {
        runtime().audio().backend().Stop(_voice);
        _voice = -1;
    }
}

bool AudioSource::isPlaying() const
{
    // A voice that ended by itself leaves its id in _voice, so the id alone does not prove that it
    // plays.
    return _voice >= 0 && runtime().audio().backend().IsPlaying(_voice);
}

float AudioSource::clipLength() const
{
    return _clip != nullptr ? _clip->length() : 0.0f;
}

float AudioSource::EffectiveVolume() const
{
    const float volume = _volume * runtime().audio().mixer().GroupGain(_group);
    // Clamped again because a group above 0 dB has a gain over 1: 0.8 at +6 dB is about 1.6, sent
    // as 1.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

void AudioSource::RefreshVolume()
{
    if (isPlaying())
    {
        runtime().audio().backend().SetVolume(_voice, EffectiveVolume());
    }
}

} // namespace Engine
