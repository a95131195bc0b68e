/*
 * Turns JSON text into the set of ball kinds the board draws from, with built-in kinds standing in
 * for what the text cannot supply. Load reads the file and hands its text to Parse, which sends
 * each array element through ParseRecord; that one uses ParseColor for both colours. Bad data does
 * not stop the load: a bad record is logged and dropped, an unusable document gives Defaults, and
 * a missing group is filled from Defaults on its own. Nothing is kept between calls.
 */
#include "board/BallConfigLoader.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/JsonInteger.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Model
{

namespace
{

using Json = nlohmann::json;

// Upper and lower case count alike: 'e' and 'E' both give 14. The -1 for other characters lets
// ParseColor tell a bad digit from a real 0.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<Engine::Color> ParseColor(const Json& value)
{
    if (value.is_string())
    {
        const std::string text = value.get<std::string>();
        // The length check comes first: it keeps text[0] off an empty string and ensures that
        // text[i + 1] below stays inside the text for each pair.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        {
            return std::nullopt;
        }
        // Alpha starts at 255, so the six-digit form is opaque. Worked example: "#E44353" gives E4
        // = 14 * 16 + 4 = 228, 43 = 67 and 53 = 83, the red of Defaults.
        int channels[4] = {255, 255, 255, 255};
        for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k)
        {
            const int high = HexDigit(text[i]);
            const int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0)
            {
                return std::nullopt;
            }
            channels[k] = high * 16 + low;
        }
        return Engine::Color::Rgb(channels[0], channels[1], channels[2], channels[3]);
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4))
    {
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            // is_number must come first, since get<double> throws on a text or null. The range is
            // tested as a double because 1.00000001 would round to 1.0f and pass as a float.
            if (!value[i].is_number() || value[i].get<double>() < 0.0 || value[i].get<double>() > 1.0)
            {
                return std::nullopt;
            }
            channels[i] = value[i].get<float>();
        }
        return Engine::Color{channels[0], channels[1], channels[2], channels[3]};
    }
    return std::nullopt;
}

BallConfig MakeConfig(const char* name, BallType type, const char* sprite, Engine::Color color)
{
    return BallConfig(name, BallData(type, sprite, color, color, 1, 0, 0));
}

// The first problem found rejects the whole record. The type is read before the name and sprite
// because their default values depend on it.
std::optional<BallConfig> ParseRecord(const Json& record, std::size_t index, const std::string& fileName)
{
    // Returns nullopt, which converts to the empty result, so "return bad(...)" logs and rejects
    // in one step.
    auto bad = [&](const std::string& problem)
    {
        Engine::Log::Error("{0}: element {1}: {2}; skipped", fileName, index, problem);
        return std::nullopt;
    };
    if (!record.is_object())
    {
        return bad("not a JSON object");
    }
    // contains is asked first because operator[] on a const JSON object must not be given a
    // missing key.
    const auto type = record.contains("type") && record["type"].is_string()
                          ? ParseBallType(record["type"].get<std::string>())
                          : std::nullopt;
    if (!type)
    {
        return bad("\"type\" must be one of Red, Blue, Green, Yellow, Purple, Special");
    }
    std::string name = std::string(BallTypeName(*type)) + "Ball";
    if (record.contains("name"))
    {
        if (!record["name"].is_string())
        {
            return bad("\"name\" must be a text");
        }
        name = record["name"].get<std::string>();
    }
    std::string sprite = *type == BallType::Special ? "ball_special" : "ball";
    if (record.contains("sprite"))
    {
        if (!record["sprite"].is_string())
        {
            return bad("\"sprite\" must be a text");
        }
        sprite = record["sprite"].get<std::string>();
    }
    if (!record.contains("color"))
    {
        return bad("\"color\" is missing");
    }
    const auto color = ParseColor(record["color"]);
    if (!color)
    {
        return bad("\"color\" must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1");
    }
    // A missing line colour takes the ball's colour, but one that is present and unreadable
    // rejects the record instead of falling back.
    Engine::Color lineColor = *color;
    if (record.contains("lineColor"))
    {
        const auto line = ParseColor(record["lineColor"]);
        if (!line)
        {
            return bad("\"lineColor\" must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1");
        }
        lineColor = *line;
    }
    std::int32_t score = 1;
    if (record.contains("score"))
    {
        // A number written with a fraction part, even 2.0, is a float to the parser and is
        // rejected here.
        if (!record["score"].is_number_integer())
        {
            return bad("\"score\" must be an integer");
        }
        const auto number = Engine::JsonInteger::As<std::int32_t>(record["score"]);
        if (!number)
        {
            return bad("\"score\" is out of range");
        }
        score = *number;
    }
    // The cell (0, 0) is a placeholder; BallsGenerator writes the real one into its own copy with
    // SetupGridPos.
    return BallConfig(name, BallData(*type, sprite, *color, lineColor, score, 0, 0));
}

} // namespace

BallConfigSet BallConfigLoader::Defaults()
{
    BallConfigSet set;
    // The shipped colours: they stay apart under the common colour-vision deficiencies.
    set.ordinary = {
        MakeConfig("RedBall", BallType::Red, "ball", Engine::Color::Rgb(228, 67, 83)),
        MakeConfig("BlueBall", BallType::Blue, "ball", Engine::Color::Rgb(117, 163, 255)),
        MakeConfig("GreenBall", BallType::Green, "ball", Engine::Color::Rgb(93, 245, 167)),
        MakeConfig("YellowBall", BallType::Yellow, "ball", Engine::Color::Rgb(251, 196, 64)),
        MakeConfig("PurpleBall", BallType::Purple, "ball", Engine::Color::Rgb(107, 52, 184)),
    };
    set.special =
        MakeConfig("SpecialBall", BallType::Special, "ball_special", Engine::Color::Rgb(255, 255, 255));
    return set;
}

BallConfigSet BallConfigLoader::Load(const std::filesystem::path& file)
{
    const auto text = Engine::FileSystem::ReadText(file);
    if (!text)
    {
        Engine::Log::Error("{0}: cannot read the file; using the built-in balls", file.string());
        return Defaults();
    }
    return Parse(*text, file.string());
}

BallConfigSet BallConfigLoader::Parse(const std::string& text, const std::string& fileName)
{
    // The last argument turns exceptions off: broken text yields a discarded value, which the next
    // check catches. An empty array passes that check and gets both groups from the defaults
    // below.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_array())
    {
        Engine::Log::Error("{0}: not a JSON array of ball records; using the built-in balls", fileName);
        return Defaults();
    }
    BallConfigSet set;
    // Needed because a default-constructed special is an ordinary-looking Red record, so the set
    // alone cannot show whether the file had one.
    bool hasSpecial = false;
    for (std::size_t i = 0; i < root.size(); ++i)
    {
        auto config = ParseRecord(root[i], i, fileName);
        if (!config)
        {
            continue;
        }
        // A later Special record replaces an earlier one, while ordinary records all stay in file
        // order; a kind listed twice therefore has two entries to be drawn from.
        if (config->BallData().Type() == BallType::Special)
        {
            set.special = *config;
            hasSpecial = true;
        }
        else
        {
            set.ordinary.push_back(*config);
        }
    }
    // Each group is filled separately: a file with just one valid Red record keeps that single
    // colour and gains the built-in special ball.
    const BallConfigSet defaults = Defaults();
    if (set.ordinary.empty())
    {
        Engine::Log::Error("{0}: no ordinary ball; using the built-in colours", fileName);
        set.ordinary = defaults.ordinary;
    }
    if (!hasSpecial)
    {
        Engine::Log::Error("{0}: no \"Special\" ball; using the built-in one", fileName);
        set.special = defaults.special;
    }
    return set;
}

} // namespace Model
