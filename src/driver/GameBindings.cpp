#include "driver/GameBindings.h"

#include "driver/BoardBindings.h"
#include "driver/ScriptDriver.h"

namespace Driver
{

void RegisterGameBindings(ScriptDriver& driver, const LaunchOptions& /*options*/, LanguageSetter setLanguage)
{
    // Each subsystem registers from its own <Subsystem>Bindings.cpp; add its call here.
    RegisterLifecycleBindings(driver, std::move(setLanguage));
    RegisterBoardBindings(driver);
}

} // namespace Driver
