#pragma once
// Named groups with decibel volume parameters. A parameter at 0 dB is full volume, -80 dB is
// silent. Each group is driven by one exposed parameter ("music_vol", "effects_vol").

#include "engine/core/Event.h"

#include <map>
#include <string>

namespace Engine
{

class AudioMixer
{
public:
    /** adds a group whose volume follows the named parameter (starting at 0 dB) */
    void AddGroup(const std::string& group, const std::string& parameter);
    /** whether AddGroup named this group */
    bool HasGroup(const std::string& group) const;

    /** sets an exposed parameter and raises onChanged; false (nothing changes) when no group uses that name
     */
    bool SetFloat(const std::string& parameter, float decibels);
    /** reads an exposed parameter; false (decibels untouched) for an unknown name */
    bool GetFloat(const std::string& parameter, float& decibels) const;

    /** the linear gain of a group: 1 at 0 dB, 0 at -80 dB and below; 1 for a group never added */
    float GroupGain(const std::string& group) const;
    /** 10^(dB/20), and 0 at -80 dB and below (NaN too) */
    static float DecibelsToGain(float decibels);

    /** a parameter changed: channels refresh their volume */
    Event<> onChanged;

private:
    std::map<std::string, std::string> _groupParameter;
    std::map<std::string, float> _parameters;
};

} // namespace Engine
