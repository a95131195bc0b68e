/*
 * Adds the "key" script command, which looks up a key by name, queues it as input and runs one
 * frame.
 */
#include "driver/InputBindings.h"

#include "driver/ScriptDriver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace Driver
{

namespace
{

// Names are in lower case because KeyByName lowers its input before comparing. The error text of
// the command repeats this list, so the two have to change together.
constexpr std::array<std::pair<std::string_view, Engine::Key>, 7> kKeys{{
    {"b", Engine::Key::B},
    {"m", Engine::Key::M},
    {"escape", Engine::Key::Escape},
    {"f11", Engine::Key::F11},
    {"f12", Engine::Key::F12},
    {"backspace", Engine::Key::Backspace},
    {"enter", Engine::Key::Enter},
}};

} // namespace

std::optional<Engine::Key> KeyByName(std::string_view name)
{
    // Works on a lower-case copy, so "F11" and "Escape" match too. The unsigned char parameter
    // matters: std::tolower is undefined for negative values.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [keyName, key] : kKeys)
    {
        if (keyName == lower)
        {
            return key;
        }
    }
    return std::nullopt;
}

void RegisterInputBindings(ScriptDriver& driver)
{
    // The closure keeps a reference to the driver, which has to outlive the command.
    driver.RegisterCommand("key",
                           [&driver](const std::vector<std::string>& args, std::string& error)
                           {
                               // A wrong argument count ends in the same error as an unknown name.
                               const std::optional<Engine::Key> key =
                                   args.size() == 1 ? KeyByName(args[0]) : std::nullopt;
                               if (!key)
                               {
                                   error =
                                       "needs one of b, m, escape, f11, f12, backspace, enter, e.g. key b";
                                   return false;
                               }
                               // Queued before the frame runs, so that this frame can handle the
                               // key before the command returns.
                               driver.runtime().input().QueueKey(*key);
                               driver.RunFrames(1);
                               return true;
                           });
}

} // namespace Driver
