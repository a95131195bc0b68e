/*
 * Turns a folder of JSON language files into configs sorted by language, plus a separate copy of
 * the default language's config. Load parses every file it can read and logs each problem.
 * LoadQuietly logs nothing itself and first scans each text for its language name, so that only
 * the wanted language and the default one are parsed in full. Both take the files in path order
 * from LanguageFiles and share one Parse, which leaves out a bad record but refuses a file whose
 * outer shape is wrong.
 */
#include "services/LocalizationConfigLoader.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/system/LanguageNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Localization
{

namespace
{

using Json = nlohmann::json;

// Names match exactly, case included. ReadRecord's error text repeats this list, so a new name
// belongs in both places, and the array size grows with it.
constexpr std::array<std::pair<std::string_view, Engine::TextAlignment>, 9> kAlignments{{
    {"TopLeft", Engine::TextAlignment::TopLeft},
    {"Top", Engine::TextAlignment::Top},
    {"TopRight", Engine::TextAlignment::TopRight},
    {"Left", Engine::TextAlignment::Left},
    {"Center", Engine::TextAlignment::Center},
    {"Right", Engine::TextAlignment::Right},
    {"BottomLeft", Engine::TextAlignment::BottomLeft},
    {"Bottom", Engine::TextAlignment::Bottom},
    {"BottomRight", Engine::TextAlignment::BottomRight},
}};

// Larger sizes are typing mistakes; the renderer draws at most 1000 pixels a line.
constexpr int kLargestFontSize = 1000;
constexpr double kLargestLineSpacing = 10.0;

/** stops at the top-level "language" text; every other event goes on */
struct LanguageScan : nlohmann::json_sax<Json>
{
    std::string language;
    // 1 directly inside the top-level object. A record inside "localizations" sits at 3 (object,
    // array, object), so its own keys cannot pass for the file's language.
    int depth = 0;
    // True only between the top-level "language" key and its value; anything but a text there
    // clears it.
    bool atLanguage = false;

    bool null() override { return Value(); }
    bool boolean(bool /*value*/) override { return Value(); }
    bool number_integer(number_integer_t /*value*/) override { return Value(); }
    bool number_unsigned(number_unsigned_t /*value*/) override { return Value(); }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return Value(); }
    bool string(string_t& value) override
    {
        if (atLanguage)
        {
            // Returning false makes the parser stop here, so the texts after the name are not gone
            // through.
            language = value;
            return false;
        }
        return true;
    }
    bool binary(binary_t& /*value*/) override { return Value(); }
    bool start_object(std::size_t /*size*/) override { return Open(); }
    bool key(string_t& name) override
    {
        atLanguage = depth == 1 && name == "language";
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*size*/) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override
    {
        // Ends the scan with no language found: a name met before the broken spot would already
        // have stopped the parser.
        return false;
    }

private:
    bool Value()
    {
        atLanguage = false;
        return true;
    }
    bool Open()
    {
        // Without this, {"language": ["German"]} would yield German, although the value is an
        // array.
        atLanguage = false;
        ++depth;
        return true;
    }
    bool Close()
    {
        --depth;
        return true;
    }
};

/** the record, or the problem that leaves it out */
std::pair<std::optional<Localization>, std::string> ReadRecord(const Json& element)
{
    if (!element.is_object())
    {
        return {std::nullopt, "must be an object"};
    }
    // Gives a pointer into element, or null when the field is absent. A JSON null is still a
    // present field: font and alignment treat it as absent, while for the other fields it fails
    // the type check and drops the record.
    const auto field = [&](const char* key) -> const Json*
    {
        const auto found = element.find(key);
        return found == element.end() ? nullptr : &*found;
    };
    Localization record;
    const Json* key = field("key");
    if (key == nullptr || !key->is_string() || key->get<std::string>().empty())
    {
        return {std::nullopt, "\"key\" must be a text"};
    }
    record.key = key->get<std::string>();
    const Json* value = field("value");
    // Unlike the key, the value may be empty; such a record is kept.
    if (value == nullptr || !value->is_string())
    {
        return {std::nullopt, "\"value\" must be a text"};
    }
    record.value = value->get<std::string>();
    if (const Json* font = field("font"); font != nullptr && !font->is_null())
    {
        // A font is a file of the fonts folder: data must not reach other files.
        if (!font->is_string() || (!font->get<std::string>().empty() &&
                                   !Engine::FileSystem::IsPlainFileName(font->get<std::string>())))
        {
            return {std::nullopt, "\"font\" must be a font's file name without extension"};
        }
        record.font = font->get<std::string>();
    }
    if (const Json* size = field("fontSize"))
    {
        // The range is checked in 64 bits, before the narrowing to int. An unsigned number too
        // large for that turns negative and fails the first comparison; 12.0 is refused because it
        // is not stored as an integer.
        if (!size->is_number_integer() || size->get<std::int64_t>() < 0 ||
            size->get<std::int64_t>() > kLargestFontSize)
        {
            return {std::nullopt, "\"fontSize\" must be a whole number from 0 to 1000"};
        }
        record.fontSize = static_cast<int>(size->get<std::int64_t>());
    }
    if (const Json* spacing = field("lineSpacing"))
    {
        if (!spacing->is_number() || !std::isfinite(spacing->get<double>()) || spacing->get<double>() < 0.0 ||
            spacing->get<double>() > kLargestLineSpacing)
        {
            return {std::nullopt, "\"lineSpacing\" must be a number from 0 to 10"};
        }
        record.lineSpacing = static_cast<float>(spacing->get<double>());
    }
    if (const Json* upper = field("isUpper"))
    {
        if (!upper->is_boolean())
        {
            return {std::nullopt, "\"isUpper\" must be true or false"};
        }
        record.isUpper = upper->get<bool>();
    }
    if (const Json* alignment = field("alignment"); alignment != nullptr && !alignment->is_null())
    {
        // A value that is not a text becomes an empty optional too, so it ends in the same message
        // as an unknown name.
        record.TextAlignment = alignment->is_string()
                                   ? LocalizationConfigLoader::ParseAlignment(alignment->get<std::string>())
                                   : std::nullopt;
        if (!record.TextAlignment)
        {
            return {std::nullopt, "\"alignment\" must be one of TopLeft, Top, TopRight, Left, Center, Right, "
                                  "BottomLeft, Bottom, BottomRight"};
        }
    }
    // The caller tells success by the record being there, not by the empty problem text.
    return {std::move(record), ""};
}

} // namespace

std::optional<Engine::TextAlignment> LocalizationConfigLoader::ParseAlignment(std::string_view name)
{
    for (const auto& [text, alignment] : kAlignments)
    {
        if (text == name)
        {
            return alignment;
        }
    }
    return std::nullopt;
}

std::optional<LocalizationConfig> LocalizationConfigLoader::Parse(const std::string& text,
                                                                  const std::string& fileName)
{
    return Parse(text, fileName, true);
}

std::optional<LocalizationConfig> LocalizationConfigLoader::Parse(const std::string& text,
                                                                  const std::string& fileName, bool report)
{
    // With report false the checks and their results are the same; only the log lines are dropped.
    const auto complain = [&](std::string_view format, const auto&... args)
    {
        if (report)
        {
            Engine::Log::Error(format, args...);
        }
    };
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        complain("{0}: must be a JSON object with \"language\" and \"localizations\"; left out", fileName);
        return std::nullopt;
    }
    const auto language = document.find("language");
    // The name passes only if the lookup gives the very same text back, so a code or spelling that
    // it maps to another name is refused. The type test must come first, because get throws on a
    // value that is not a text.
    if (language == document.end() || !language->is_string() ||
        Engine::LanguageNames::FromCode(language->get<std::string>()) != language->get<std::string>())
    {
        complain("{0}: \"language\" must be a language's English name, e.g. \"Russian\"; left out", fileName);
        return std::nullopt;
    }
    const auto records = document.find("localizations");
    if (records == document.end() || !records->is_array())
    {
        complain("{0}: \"localizations\" must be an array of texts; left out", fileName);
        return std::nullopt;
    }
    LocalizationConfig config;
    config.language = language->get<std::string>();
    // A bad record costs only itself, so a file can yield a config with its language and no texts
    // at all. The index in the message counts from 0.
    for (std::size_t i = 0; i < records->size(); ++i)
    {
        auto [record, problem] = ReadRecord((*records)[i]);
        if (!record)
        {
            complain("{0}: text {1}: {2}; left out", fileName, i, problem);
            continue;
        }
        config.localizations.push_back(std::move(*record));
    }
    return config;
}

std::vector<std::filesystem::path>
LocalizationConfigLoader::LanguageFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code overloads keep a missing folder from throwing: the loop is then not entered
    // and the list stays empty. Subfolders are not searched.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        if (it->path().extension() == ".json" && it->is_regular_file(error))
        {
            files.push_back(it->path());
        }
    }
    if (error)
    {
        // A listing broken off halfway is dropped whole, so callers do not take part of the folder
        // for all of it.
        files.clear();
    }
    // Directory order is unspecified. Sorting makes it repeatable which of two files for one
    // language comes first and so wins.
    std::sort(files.begin(), files.end());
    return files;
}

std::string LocalizationConfigLoader::LanguageOf(const std::string& text)
{
    LanguageScan scan;
    // The return value says nothing useful here, since stopping at the name also counts as false.
    // The last argument lets the parser ignore whatever follows the document.
    Json::sax_parse(text, &scan, Json::input_format_t::json, false);
    return scan.language;
}

LocalizationConfigLoader::Result LocalizationConfigLoader::LoadQuietly(const std::filesystem::path& folder,
                                                                       const std::string& language)
{
    Result result;
    // Set up front, so that the default config carries its language name even when no file
    // supplies its texts.
    result.defaultConfig.language = kDefaultLanguage;
    bool haveDefault = false;
    // When the default language itself is asked for, one file is enough, and isLanguage below
    // stays false for it.
    bool haveLanguage = language == kDefaultLanguage;
    for (const std::filesystem::path& file : LanguageFiles(folder))
    {
        if (haveDefault && haveLanguage)
        {
            // Asked for German with files for German, English and Russian in that order, the loop
            // ends before the Russian one is read.
            break;
        }
        const auto text = Engine::FileSystem::ReadText(file);
        if (!text)
        {
            continue;
        }
        // Only the language's own name is read from the other files.
        const std::string name = LanguageOf(*text);
        const bool isDefault = name == kDefaultLanguage && !haveDefault;
        const bool isLanguage = name == language && !haveLanguage;
        if (!isDefault && !isLanguage)
        {
            continue;
        }
        auto config = Parse(*text, file.string(), false);
        if (!config)
        {
            // The flags are still unset, so a later file naming the same language can take the
            // place of this one.
            continue;
        }
        if (isDefault)
        {
            // A copy, because the config is moved into the list below; the default language thus
            // stands in both places.
            result.defaultConfig = *config;
            haveDefault = true;
        }
        haveLanguage = haveLanguage || isLanguage;
        result.configs.push_back(std::move(*config));
    }
    std::sort(result.configs.begin(), result.configs.end(),
              [](const LocalizationConfig& a, const LocalizationConfig& b)
              { return a.language < b.language; });
    return result;
}

LocalizationConfigLoader::Result LocalizationConfigLoader::Load(const std::filesystem::path& folder)
{
    Result result;
    result.defaultConfig.language = kDefaultLanguage;
    const std::vector<std::filesystem::path> files = LanguageFiles(folder);
    if (files.empty())
    {
        Engine::Log::Error("{0}: holds no language file; the screens show no texts", folder.string());
        return result;
    }
    bool haveDefault = false;
    for (const std::filesystem::path& file : files)
    {
        const auto text = Engine::FileSystem::ReadText(file);
        if (!text)
        {
            Engine::Log::Error("{0}: cannot be read; left out", file.string());
            continue;
        }
        auto config = Parse(*text, file.string());
        if (!config)
        {
            continue;
        }
        // Tested before the default is stored, so a second English file cannot replace the first
        // one's texts.
        const bool repeated =
            std::any_of(result.configs.begin(), result.configs.end(),
                        [&](const LocalizationConfig& c) { return c.language == config->language; });
        if (repeated)
        {
            Engine::Log::Error("{0}: a second file for {1}; left out", file.string(), config->language);
            continue;
        }
        if (config->language == kDefaultLanguage)
        {
            // Must come before the move below, which empties config.
            result.defaultConfig = *config;
            haveDefault = true;
        }
        result.configs.push_back(std::move(*config));
    }
    if (!haveDefault)
    {
        // The other languages are still returned; only the default config stays without texts.
        Engine::Log::Error("{0}: no usable English file; a language without texts of its own shows none",
                           folder.string());
    }
    std::sort(result.configs.begin(), result.configs.end(),
              [](const LocalizationConfig& a, const LocalizationConfig& b)
              { return a.language < b.language; });
    return result;
}

} // namespace Localization
