#pragma once
// Reads the languages from data/Localization/: one file per language, each an object
//   {"language": "Russian", "localizations": [{"key": "level_complete_title", "value": "Уровень пройден!",
//     "font": "DejaVuSans-Bold", "fontSize": 84, "lineSpacing": 1.1, "isUpper": false, "alignment":
//     "Center"}]}
// Only "key" and "value" are needed in a record. Every .json file of the folder counts, whatever its name:
// no file name is ever made from a language code. A file or record with a problem is left out with an
// error line naming the file, the record and the problem.
//
//   Localization::LocalizationConfigLoader::Result languages =
//       Localization::LocalizationConfigLoader::Load(runtime.files().dataPath() / "Localization");

#include "services/LocalizationConfig.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Localization
{

class LocalizationConfigLoader
{
public:
    /** the language of the default config */
    static constexpr const char* kDefaultLanguage = "English";

    struct Result
    {
        /** the English config; without a usable English file, an empty config named English */
        LocalizationConfig defaultConfig;
        /** every language read, in the order of their language names */
        std::vector<LocalizationConfig> configs;
    };

    /** the languages of a folder; a missing folder gives only the empty default and an error line */
    static Result Load(const std::filesystem::path& folder);
    /** the English config and the one of that language, from the first files that give them, without an
     *  error line: what start-up needs before the first picture, while Load later reads and checks all */
    static Result LoadQuietly(const std::filesystem::path& folder, const std::string& language);
    /** one file's text; nothing (and an error line) when it is not a language file */
    static std::optional<LocalizationConfig> Parse(const std::string& text, const std::string& fileName);
    /** the same; without error lines unless report is set */
    static std::optional<LocalizationConfig> Parse(const std::string& text, const std::string& fileName,
                                                   bool report);
    /** the "language" named at the top of a file's text; empty when it names none before a problem */
    static std::string LanguageOf(const std::string& text);
    /** the folder's .json files in name order; none when it cannot be listed */
    static std::vector<std::filesystem::path> LanguageFiles(const std::filesystem::path& folder);
    /** the alignment of one of the nine names ("TopLeft", "Top", ..., "Center", ..., "BottomRight") */
    static std::optional<Engine::TextAlignment> ParseAlignment(std::string_view name);
};

} // namespace Localization
