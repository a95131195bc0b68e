#pragma once
// Text that comes from outside the game (a script line, an ad network's message, a value of a data file)
// is cut before it goes into a log line, so one long text cannot flood the log or the diagnostics overlay.
//
//   Log("OnAdMobRewardedFailedToLoad message: " + Services::OutsideText::Cut(message));

#include <cstddef>
#include <string>

namespace Services
{

class OutsideText
{
public:
    /** the most characters (bytes) of an outside text a line shows */
    static constexpr std::size_t kLongest = 200;

    /** the text itself when it has at most kLongest bytes; otherwise its first kLongest bytes, never
     *  ending inside a UTF-8 character, followed by "..." */
    static std::string Cut(const std::string& text);
};

} // namespace Services
