#pragma once
// Parses the program's arguments. Options are taken left to right; --help and --version win
// over what follows them, the first bad option or value ends the parse with one error text.
//
//   const auto result = Driver::CommandLine::Parse({"--headless", "--seed", "7"});
//   if (result.action == Driver::CommandLine::Action::Fail) { std::cerr << "linkfall: " << result.error; }

#include "driver/LaunchOptions.h"

#include <string>
#include <vector>

namespace Driver
{

class CommandLine
{
public:
    enum class Action
    {
        Run,
        Help,
        Version,
        Fail,
    };

    struct Result
    {
        Action action = Action::Run;
        LaunchOptions options;
        /** Fail: the problem, without the program name */
        std::string error;
    };

    /** parses the arguments after the program name; a missing or malformed value fails */
    static Result Parse(const std::vector<std::string>& arguments);
    /** the usage text printed by --help, ending with a line break */
    static std::string Usage();
    /** "linkfall <version>" */
    static std::string VersionText();
};

} // namespace Driver
