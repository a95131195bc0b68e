#include "driver/LifecycleBindings.h"

#include "driver/ScriptDriver.h"
#include "engine/system/LanguageNames.h"

#include <charconv>
#include <cmath>

namespace Driver
{

void RegisterLifecycleBindings(ScriptDriver& driver, LanguageSetter setLanguage)
{
    Engine::Runtime& runtime = driver.runtime();
    driver.RegisterCommand("background",
                           [&runtime](const std::vector<std::string>& args, std::string& error)
                           {
                               if (!args.empty())
                               {
                                   error = "takes no arguments";
                                   return false;
                               }
                               runtime.Pause(true);
                               return true;
                           });
    driver.RegisterCommand("foreground",
                           [&runtime](const std::vector<std::string>& args, std::string& error)
                           {
                               if (!args.empty())
                               {
                                   error = "takes no arguments";
                                   return false;
                               }
                               runtime.Pause(false);
                               return true;
                           });
    driver.RegisterCommand("clock",
                           [&runtime](const std::vector<std::string>& args, std::string& error)
                           {
                               double seconds = 0.0;
                               const char* end = args.empty() ? nullptr : args[0].data() + args[0].size();
                               if (args.size() != 1 ||
                                   std::from_chars(args[0].data(), end, seconds).ptr != end ||
                                   !std::isfinite(seconds) || seconds < 0.0)
                               {
                                   error = "needs a number of seconds, e.g. clock 3600";
                                   return false;
                               }
                               if (!runtime.clock().isFixed())
                               {
                                   // A clock that follows the system cannot be moved; stand it at now first.
                                   runtime.clock().FixAt(runtime.clock().NowTicks());
                               }
                               runtime.clock().Advance(seconds);
                               return true;
                           });
    driver.RegisterCommand(
        "lang",
        [setLanguage = std::move(setLanguage)](const std::vector<std::string>& args, std::string& error)
        {
            const auto language = args.size() == 1 ? Engine::LanguageNames::FromCode(args[0]) : std::nullopt;
            if (!language)
            {
                error = args.size() == 1 ? "unknown language code '" + args[0] + "'"
                                         : "needs a language code, e.g. lang ru";
                return false;
            }
            if (setLanguage)
            {
                setLanguage(*language);
            }
            return true;
        });
}

} // namespace Driver
