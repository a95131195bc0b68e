/*
 * Keeps two maps, group to parameter name and parameter name to decibels, so a gain lookup takes
 * two steps and groups can share one value. AddGroup and SetFloat raise onChanged only after the
 * maps are updated. Handlers run inside that raise and may read the gains back at once.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace Engine
{

namespace
{
constexpr float kSilentDecibels = -80.0f;
}

void AudioMixer::AddGroup(const std::string& group, const std::string& parameter)
{
    _groupParameter[group] = parameter;
    // A parameter shared by two groups keeps the value it already has.
    _parameters.try_emplace(parameter, 0.0f);
    onChanged.Raise();
}

bool AudioMixer::HasGroup(const std::string& group) const
{
    return _groupParameter.contains(group);
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels)
{
    const auto found = _parameters.find(parameter);
    // Only AddGroup creates parameters, so an unknown name is refused here and not stored.
    if (found == _parameters.end())
    {
        return false;
    }
    found->second = decibels;
    onChanged.Raise();
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const
{
    const auto found = _parameters.find(parameter);
    if (found == _parameters.end())
    {
        return false;
    }
    decibels = found->second;
    return true;
}

float AudioMixer::GroupGain(const std::string& group) const
{
    const auto groupFound = _groupParameter.find(group);
    if (groupFound == _groupParameter.end())
    {
        return 1.0f;
    }
    const auto parameterFound = _parameters.find(groupFound->second);
    return parameterFound == _parameters.end() ? 1.0f : DecibelsToGain(parameterFound->second);
}

float AudioMixer::DecibelsToGain(float decibels)
{
    // Written so that NaN also counts as silent.
    if (!(decibels > kSilentDecibels))
    {
        return 0.0f;
    }
    // Amplitude scale: -20 dB gives 0.1, and +20 dB gives 10, so a gain can exceed 1.
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace Engine
