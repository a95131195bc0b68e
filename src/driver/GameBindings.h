#pragma once
#include "driver/LaunchOptions.h"
#include "driver/LifecycleBindings.h"

namespace Driver
{

class ScriptDriver;

/** adds the commands and state fields of every game subsystem to the driver */
void RegisterGameBindings(ScriptDriver& driver, const LaunchOptions& options, LanguageSetter setLanguage);

} // namespace Driver
