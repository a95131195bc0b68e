#pragma once
#include <functional>
#include <string>

namespace Driver
{

class ScriptDriver;

/** what the `lang` command changes: the system language the game sees, as an English name */
using LanguageSetter = std::function<void(const std::string& language)>;

/** adds `background`, `foreground`, `clock S` and `lang CODE` */
void RegisterLifecycleBindings(ScriptDriver& driver, LanguageSetter setLanguage);

} // namespace Driver
