/*
 * Parses a text without throwing and logs which of two ways it failed.
 */
#include "services/JsonArrayFile.h"

#include "engine/core/Log.h"

namespace Services
{

std::optional<nlohmann::json> JsonArrayFile::Parse(const std::string& text, const std::string& fileName,
                                                   std::string_view consequence)
{
    // With exceptions off, a syntax error comes back as a discarded value, tested first so that it
    // gets its own message.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
    {
        Engine::Log::Error("{0}: not valid JSON; {1}", fileName, consequence);
        return std::nullopt;
    }
    if (!document.is_array())
    {
        Engine::Log::Error("{0}: must be a JSON array; {1}", fileName, consequence);
        return std::nullopt;
    }
    return document;
}

} // namespace Services
