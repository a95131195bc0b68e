#pragma once
// The timed rewards' tuning from data/Game.json: the countdown's length and the series of bomb payouts.
//
//   const Model::RewardSettings rewards = Model::RewardSettings::Read(file);   // file: a Model::SettingsFile

#include <cstdint>
#include <vector>

namespace Model
{

class SettingsFile;

class RewardSettings
{
public:
    /** seconds from a collected reward until the next one may be collected */
    double rewardActivationTime = 10800.0;
    /** the bombs each reward of the series pays, in order */
    std::vector<std::int32_t> rewardPayouts{1, 2, 3};

    /** the rewards' keys of a settings file */
    static RewardSettings Read(const SettingsFile& file);
};

} // namespace Model
