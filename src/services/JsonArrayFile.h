#pragma once
// The top level of an authored data file that holds a JSON array of records. A text that is not
// JSON, or not an array, is reported as one error line naming the file and what the game does
// without it.
//
//   const auto document = Services::JsonArrayFile::Parse(text, "Sounds.json", "the game plays no sound");
//   if (!document) { return {}; }
//   for (const auto& element : *document) { ... }

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Services
{

class JsonArrayFile
{
public:
    /** the array; nothing (and an error line "<fileName>: <problem>; <consequence>") otherwise */
    static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& fileName,
                                               std::string_view consequence);
};

} // namespace Services
