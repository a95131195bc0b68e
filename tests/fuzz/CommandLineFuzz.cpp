// The program's arguments as a shell may pass them (the input split at zero bytes): the parse ends in
// a run, help, the version or one error text, never in anything else.

#include "driver/CommandLine.h"
#include "fuzz/FuzzSupport.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments(1);
    for (const char c : Fuzz::Text(data, size))
    {
        if (c == '\0')
        {
            arguments.emplace_back();
        }
        else
        {
            arguments.back() += c;
        }
    }
    const auto result = Driver::CommandLine::Parse(arguments);
    if (result.action == Driver::CommandLine::Action::Fail && result.error.empty())
    {
        Fuzz::Finding("a failed parse without an error text");
    }
    return 0;
}
