#pragma once
// The script driver's control of the simulated ad networks.
//
//   Driver::RegisterAdsBindings(driver, adManager);
//   // script: ads nofill                       both networks
//   //         ads admob=hang yandex=closefirst  each network apart (one alone keeps the other's)

namespace Services
{
class AdManager;
}

namespace Driver
{

class ScriptDriver;

/** adds `ads MODE` and `ads admob=MODE yandex=MODE` (modes reward, close, nofill, showfail, hang and
 *  closefirst): how the simulated networks answer the next requests; the ad manager must outlive the
 *  driver's commands */
void RegisterAdsBindings(ScriptDriver& driver, Services::AdManager& ads);

} // namespace Driver
