#pragma once
// What every fuzz target shares: the input as text, a quiet log, and the checks that turn a
// reader's misbehaviour into a finding (libFuzzer stops at an abort and keeps the input).
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
//   {
//       Fuzz::ReaderRun run("Balls.json");
//       Model::BallConfigLoader::Parse(Fuzz::Text(data, size), run.fileName);
//       return 0;                                // run checks the error lines as it goes
//   }

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Fuzz
{

inline std::string Text(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

/** stops the run with the reason, so libFuzzer keeps the input that caused it */
[[noreturn]] inline void Finding(const std::string& what)
{
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

/** One reading of a data file: the log is quiet while it runs, and every error line it wrote must
 *  name the file (or, for a file the data names, start with otherFile), as the player's only clue to
 *  what is wrong. */
class ReaderRun
{
public:
    explicit ReaderRun(std::string name, std::string otherFile = {})
        : fileName(std::move(name)), _otherFile(std::move(otherFile))
    {
        Engine::Log::SetEcho(false);
    }
    ~ReaderRun()
    {
        for (const Engine::LogLine& line : capture.Lines())
        {
            const bool namesOther = !_otherFile.empty() && line.text.starts_with(_otherFile);
            if (line.level == Engine::LogLevel::Error && line.text.find(fileName) == std::string::npos &&
                !namesOther)
            {
                Finding("an error line does not name " + fileName + ": " + line.text);
            }
        }
    }
    ReaderRun(const ReaderRun&) = delete;
    ReaderRun& operator=(const ReaderRun&) = delete;

    const std::string fileName;
    Engine::LogCapture capture;

private:
    const std::string _otherFile;
};

} // namespace Fuzz
