/*
 * Lets a script play the part of the system around the game: sending it to the background and
 * back, moving the wall clock and changing the system language. Each command checks its arguments
 * first, and on a mistake fills error and returns false, which the driver reports with the line
 * number. None of them runs a frame, so a script follows them with `wait` or `frames` to see the
 * game go on. The pause and clock commands act on the driver's runtime, while `lang` goes through
 * the setter it was given.
 */
#include "driver/LifecycleBindings.h"

#include "driver/ScriptDriver.h"
#include "engine/system/LanguageNames.h"
#include "engine/system/WallClock.h"

#include <charconv>
#include <cmath>

namespace Driver
{

namespace
{

// Longer moves are mistakes in a script, and the clock's tick count has room for only about 29 000 years.
constexpr double kLongestClockMove = 100.0 * 365.25 * 86400.0;
// The start of 1 January 10000, in seconds since the clock's origin (0001-01-01).
constexpr double kLastClockSecond = 315537897600.0;

} // namespace

// The handlers keep a reference to the runtime, which must therefore outlive the driver. The
// language setter is moved into its handler.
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
                               // Background and foreground are the two values of one runtime call,
                               // so a script pairs them itself.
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
                               // Without arguments there is no text to point into, so end stays
                               // null; the size test that comes first in the condition then stops
                               // args[0] from being read.
                               const char* end = args.empty() ? nullptr : args[0].data() + args[0].size();
                               // The whole word must be a number: from_chars stops at the s of
                               // "3600s", short of end, and the command is refused. It does read
                               // "inf" and "nan", which is why isfinite is asked as well. Negative
                               // values are refused, so the clock only moves forward.
                               if (args.size() != 1 ||
                                   std::from_chars(args[0].data(), end, seconds).ptr != end ||
                                   !std::isfinite(seconds) || seconds < 0.0)
                               {
                                   error = "needs a number of seconds, e.g. clock 3600";
                                   return false;
                               }
                               // 100 years of 365.25 days are 3155760000 seconds, and exactly that
                               // much is still accepted.
                               if (seconds > kLongestClockMove)
                               {
                                   error = "moves the clock at most 100 years (3155760000 seconds)";
                                   return false;
                               }
                               if (!runtime.clock().isFixed())
                               {
                                   // A clock that follows the system cannot be moved; stand it at now first.
                                   runtime.clock().FixAt(runtime.clock().NowTicks());
                               }
                               // Checked in seconds, where the sum cannot overflow.
                               const double now = static_cast<double>(runtime.clock().NowTicks()) /
                                                  static_cast<double>(Engine::WallClock::kTicksPerSecond);
                               // One hour before the limit now is 315537894000, so `clock 7200`
                               // would reach 315537901200 and is refused, while `clock 1800`
                               // passes.
                               if (now + seconds > kLastClockSecond)
                               {
                                   error = "would move the clock past the year 9999";
                                   return false;
                               }
                               runtime.clock().Advance(seconds);
                               return true;
                           });
    driver.RegisterCommand(
        "lang",
        [setLanguage = std::move(setLanguage)](const std::vector<std::string>& args, std::string& error)
        {
            // With a wrong number of arguments NameOf is not called and the result is empty, so
            // one test below covers both mistakes.
            const auto language = args.size() == 1 ? Engine::LanguageNames::NameOf(args[0]) : std::nullopt;
            if (!language)
            {
                // The argument count picks the message: one word that is no code is quoted back
                // through Echo, anything else gets the usage example.
                error = args.size() == 1 ? "'" + ScriptDriver::Echo(args[0]) +
                                               "' is not a language code (letters, e.g. ru or pt-BR)"
                                         : "needs a language code, e.g. lang ru";
                return false;
            }
            // Calling an empty std::function throws, so without a setter the command checks its
            // code, changes nothing and succeeds.
            if (setLanguage)
            {
                setLanguage(*language);
            }
            return true;
        });
}

} // namespace Driver
