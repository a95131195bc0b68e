/*
 * Turns the argument list into a CommandLine::Result and builds the usage and version texts. Parse
 * hands the list to a short-lived Parser, whose Run walks it from left to right and passes what is
 * neither --help nor --version to Apply. Apply stores the setting in result.options or writes
 * result.error, and Value moves the shared _index past an argument it consumes. A non-empty error
 * is the stop signal between these methods: it ends the loop and turns the action into Fail.
 */
#include "driver/CommandLine.h"

#include "driver/SafeAreaOption.h"
#include "engine/system/LanguageNames.h"
#include "engine/system/WallClock.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace Driver
{

namespace
{

// Holds the position in one argument list while it is read. The list is kept by reference, so it
// has to outlive the parser; Parse meets this by building the parser and running it in one
// expression.
class Parser
{
public:
    explicit Parser(const std::vector<std::string>& arguments) : _arguments(arguments) {}

    // Returns at once on --help or --version, so later arguments are not checked: "--help --bogus"
    // gives Help, while "--bogus --help" stops at the first argument and gives Fail. With no error
    // the action keeps its default, Run, also for an empty list.
    CommandLine::Result Run()
    {
        CommandLine::Result result;
        // Value may advance _index inside the body. For "--seed 7" it goes from 0 to 1 there, and
        // this increment then moves on to 2, so "7" is never read as an option.
        for (_index = 0; _index < _arguments.size() && result.error.empty(); ++_index)
        {
            const std::string& option = _arguments[_index];
            if (option == "--help")
            {
                result.action = CommandLine::Action::Help;
                return result;
            }
            if (option == "--version")
            {
                result.action = CommandLine::Action::Version;
                return result;
            }
            Apply(option, result);
        }
        if (!result.error.empty())
        {
            result.action = CommandLine::Action::Fail;
        }
        return result;
    }

private:
    // Handles one option and, where it takes one, its value. When Value finds none it has already
    // set the error, so the branches below simply do nothing in that case. A repeated option
    // overwrites the earlier setting: "--seed 1 --seed 2" leaves 2.
    void Apply(const std::string& option, CommandLine::Result& result)
    {
        LaunchOptions& options = result.options;
        std::string& error = result.error;
        if (option == "--headless")
        {
            options.headless = true;
        }
        else if (option == "--testing")
        {
            options.testing = true;
        }
        else if (option == "--script")
        {
            if (const auto value = Value(option, error))
            {
                // With an error_code the check returns false instead of throwing, so a path that
                // does not exist passes here and is stored as given. The "-" for standard input
                // skips the folder test.
                std::error_code ignored;
                if (*value != "-" && std::filesystem::is_directory(*value, ignored))
                {
                    // A folder opens like a file here and reads as an empty script: say so instead.
                    error = "--script: '" + *value + "' is a folder, not a script file";
                }
                else
                {
                    options.script = *value;
                }
            }
        }
        else if (option == "--seed")
        {
            if (const auto value = Value(option, error))
            {
                // On malformed text this stores an empty optional and sets the error, which makes
                // the whole parse fail.
                options.seed = ParseSeed(*value, error);
            }
        }
        else if (option == "--data-dir")
        {
            if (const auto value = Value(option, error))
            {
                std::error_code ignored;
                // The data folder has to exist already; a missing path, a plain file and a failed
                // check are all refused.
                if (std::filesystem::is_directory(*value, ignored))
                {
                    options.dataDir = *value;
                }
                else
                {
                    error = "--data-dir: '" + *value + "' is not a folder";
                }
            }
        }
        else if (option == "--save-dir")
        {
            if (const auto value = Value(option, error))
            {
                std::error_code ignored;
                // Unlike --data-dir, a path that does not exist yet is accepted; what is refused
                // is an existing path that is something other than a folder.
                if (std::filesystem::exists(*value, ignored) &&
                    !std::filesystem::is_directory(*value, ignored))
                {
                    error = "--save-dir: '" + *value + "' is not a folder";
                }
                else
                {
                    options.saveDir = *value;
                }
            }
        }
        else if (option == "--lang")
        {
            if (const auto value = Value(option, error))
            {
                // A code the game has no texts for is a language like any other; only a malformed one is
                // refused.
                options.language = Engine::LanguageNames::NameOf(*value);
                if (!options.language)
                {
                    error = "--lang: '" + *value + "' is not a language code (letters, e.g. ru or pt-BR)";
                }
            }
        }
        else if (option == "--now")
        {
            if (const auto value = Value(option, error))
            {
                // An empty result means the text could not be read as a moment, so it doubles as
                // the failure flag.
                options.now = Engine::WallClock::Parse(*value);
                if (!options.now)
                {
                    error = "--now: '" + *value + "' is not a moment like 2024-05-01T12:00:00";
                }
            }
        }
        else if (option == "--safe-area")
        {
            if (const auto value = Value(option, error))
            {
                // ParseList describes what is wrong in this separate string, so that the option
                // name and an example can be put around it.
                std::string problem;
                options.safeArea = SafeAreaOption::ParseList(*value, problem);
                if (!options.safeArea)
                {
                    error = "--safe-area: " + problem + ", e.g. --safe-area 88,60,0,0";
                }
            }
        }
        else if (option == "--screenshot")
        {
            if (const auto value = Value(option, error))
            {
                // The path is taken without a check, so a folder or an unwritable place is not
                // reported during parsing.
                options.screenshot = *value;
            }
        }
        else if (option.starts_with("-") && option != "-")
        {
            // A lone "-" has a meaning only as the value of --script. Standing by itself it falls
            // through to the last branch, as does an empty argument.
            error = "unknown option '" + option + "' (see --help)";
        }
        else
        {
            error = "unexpected argument '" + option + "' (see --help)";
        }
    }

    // The next argument as the option's value; a following option is not taken as a value.
    std::optional<std::string> Value(const std::string& option, std::string& error)
    {
        // Only a leading "--" marks a following option, so "-" and "-5" still count as values:
        // "--script -" works, and "--seed -5" gets as far as the number check. "--script --seed 7"
        // fails with "--script needs a value". A file whose name starts with "--" can be given as
        // "./--name".
        if (_index + 1 >= _arguments.size() || _arguments[_index + 1].empty() ||
            (_arguments[_index + 1].starts_with("--")))
        {
            error = option + " needs a value (see --help)";
            return std::nullopt;
        }
        // The increment consumes the value; without it Run would see the value again as an
        // unexpected argument.
        return _arguments[++_index];
    }

    // Reads an unsigned 64-bit decimal number, or sets the error and returns nothing.
    static std::optional<std::uint64_t> ParseSeed(const std::string& text, std::string& error)
    {
        std::uint64_t seed = 0;
        const char* end = text.data() + text.size();
        // from_chars skips no spaces and accepts no sign for an unsigned type, so " 5", "+5" and
        // "-5" fail. A number above the 64-bit range comes back as an error code. For "7x" the
        // code is fine but ptr stops at the "x", which is why the end is compared too.
        const auto [ptr, code] = std::from_chars(text.data(), end, seed);
        if (code != std::errc{} || ptr != end)
        {
            error = "--seed: '" + text + "' is not a whole number from 0 to 18446744073709551615";
            return std::nullopt;
        }
        return seed;
    }

    const std::vector<std::string>& _arguments;
    // The argument being handled, shared by Run and Value.
    std::size_t _index = 0;
};

} // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments)
{
    return Parser(arguments).Run();
}

std::string CommandLine::Usage()
{
    // This text is kept by hand apart from the option chain in Apply, so a new option has to be
    // added in both places.
    return "usage: linkfall [--headless] [--script FILE|-] [--seed N] [--data-dir DIR] [--save-dir DIR]\n"
           "                [--lang CODE] [--now YYYY-MM-DDTHH:MM:SS] [--testing] [--screenshot FILE]\n"
           "                [--safe-area TOP,BOTTOM,LEFT,RIGHT] [--version] [--help]\n"
           "\n"
           "  --headless         no window and no audio device; fixed 1/120 s frames, as fast as possible\n"
           "  --script FILE|-    run driver commands from FILE or standard input\n"
           "  --seed N           seed the random generator so a run can be replayed\n"
           "  --data-dir DIR     read the level, ball, sound and text data from DIR\n"
           "  --save-dir DIR     keep the save file and preferences in DIR\n"
           "  --lang CODE        the system language, e.g. en, ru, de, pt-BR\n"
           "  --now MOMENT       the local wall clock starts at MOMENT and follows game time\n"
           "  --testing          open the test level picker at start-up\n"
           "  --screenshot FILE  write the last frame to a PNG at exit\n"
           "  --safe-area T,B,L,R  simulate a phone's notch and home bar: window pixels kept from view\n"
           "  --version          print the version and exit\n"
           "  --help             print this help and exit\n";
}

std::string CommandLine::VersionText()
{
    // The left side has to be a std::string, since two C strings cannot be joined with +.
    return std::string("linkfall ") + LINKFALL_VERSION;
}

} // namespace Driver
