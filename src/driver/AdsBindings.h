#pragma once
// The script driver's control of the simulated ad networks.
//
//   Driver::RegisterAdsBindings(driver, adManager);
//   // script: ads nofill

namespace Services
{
class AdManager;
}

namespace Driver
{

class ScriptDriver;

/** adds `ads MODE` (reward, close or nofill): how the simulated networks answer the next requests; the
 *  ad manager must outlive the driver's commands */
void RegisterAdsBindings(ScriptDriver& driver, Services::AdManager& ads);

} // namespace Driver
