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

/** the record, or the problem that leaves it out */
std::pair<std::optional<Localization>, std::string> ReadRecord(const Json& element)
{
    if (!element.is_object())
    {
        return {std::nullopt, "must be an object"};
    }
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
        record.TextAlignment = alignment->is_string()
                                   ? LocalizationConfigLoader::ParseAlignment(alignment->get<std::string>())
                                   : std::nullopt;
        if (!record.TextAlignment)
        {
            return {std::nullopt, "\"alignment\" must be one of TopLeft, Top, TopRight, Left, Center, Right, "
                                  "BottomLeft, Bottom, BottomRight"};
        }
    }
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
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        Engine::Log::Error("{0}: must be a JSON object with \"language\" and \"localizations\"; left out",
                           fileName);
        return std::nullopt;
    }
    const auto language = document.find("language");
    if (language == document.end() || !language->is_string() ||
        Engine::LanguageNames::FromCode(language->get<std::string>()) != language->get<std::string>())
    {
        Engine::Log::Error("{0}: \"language\" must be a language's English name, e.g. \"Russian\"; left out",
                           fileName);
        return std::nullopt;
    }
    const auto records = document.find("localizations");
    if (records == document.end() || !records->is_array())
    {
        Engine::Log::Error("{0}: \"localizations\" must be an array of texts; left out", fileName);
        return std::nullopt;
    }
    LocalizationConfig config;
    config.language = language->get<std::string>();
    for (std::size_t i = 0; i < records->size(); ++i)
    {
        auto [record, problem] = ReadRecord((*records)[i]);
        if (!record)
        {
            Engine::Log::Error("{0}: text {1}: {2}; left out", fileName, i, problem);
            continue;
        }
        config.localizations.push_back(std::move(*record));
    }
    return config;
}

LocalizationConfigLoader::Result LocalizationConfigLoader::Load(const std::filesystem::path& folder)
{
    Result result;
    result.defaultConfig.language = kDefaultLanguage;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        if (it->path().extension() == ".json" && it->is_regular_file(error))
        {
            files.push_back(it->path());
        }
    }
    if (error || files.empty())
    {
        Engine::Log::Error("{0}: holds no language file; the screens show no texts", folder.string());
        return result;
    }
    std::sort(files.begin(), files.end());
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
            result.defaultConfig = *config;
            haveDefault = true;
        }
        result.configs.push_back(std::move(*config));
    }
    if (!haveDefault)
    {
        Engine::Log::Error("{0}: no usable English file; a language without texts of its own shows none",
                           folder.string());
    }
    std::sort(result.configs.begin(), result.configs.end(),
              [](const LocalizationConfig& a, const LocalizationConfig& b)
              { return a.language < b.language; });
    return result;
}

} // namespace Localization
