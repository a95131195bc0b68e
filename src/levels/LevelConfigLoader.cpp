#include "levels/LevelConfigLoader.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "levels/JsonFieldReader.h"
#include "services/JsonArrayFile.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

namespace Model
{

namespace
{

using Json = nlohmann::json;

constexpr std::array<std::string_view, 4> kAnimationNames = {"None", "Blinking", "Moving",
                                                             "MovingAndBlinking"};

class ConfigReader
{
public:
    explicit ConfigReader(const BallConfigSet& balls) : _balls(balls) {}

    std::optional<BallConfig> Find(BallType type) const
    {
        if (type == BallType::Special)
        {
            return _balls.special;
        }
        for (const BallConfig& config : _balls.ordinary)
        {
            if (config.BallData().Type() == type)
            {
                return config;
            }
        }
        return std::nullopt;
    }

    std::optional<BallConfig> Ball(JsonFieldReader& fields, const std::string& key)
    {
        const auto type = fields.Colour(key);
        if (!type)
        {
            return std::nullopt;
        }
        auto config = Find(*type);
        if (!config)
        {
            fields.AddProblem("\"" + key + "\": no ball kind " + std::string(BallTypeName(*type)) +
                              " in Balls.json");
        }
        return config;
    }

    std::vector<BallConfig> Balls(JsonFieldReader& fields, const std::string& key)
    {
        std::vector<BallConfig> configs;
        for (BallType type : fields.Colours(key))
        {
            if (auto config = Find(type))
            {
                configs.push_back(*config);
            }
            else
            {
                fields.AddProblem("\"" + key + "\": no ball kind " + std::string(BallTypeName(type)) +
                                  " in Balls.json");
            }
        }
        return configs;
    }

    Tutorial::AnimationType Animation(JsonFieldReader& fields)
    {
        const std::string name = fields.String("animationType", "None");
        for (std::size_t i = 0; i < kAnimationNames.size(); ++i)
        {
            if (kAnimationNames[i] == name)
            {
                return static_cast<Tutorial::AnimationType>(i);
            }
        }
        fields.AddProblem("unknown animation type \"" + name + "\"");
        return Tutorial::AnimationType::None;
    }

    Tutorial Step(const Json& element, const std::string& where)
    {
        JsonFieldReader fields(element, where);
        if (!element.is_object())
        {
            fields.AddProblem("must be an object");
            Report(fields);
            return {};
        }
        Tutorial step(Ball(fields, "ball").value_or(BallConfig{}), fields.Bool("randomColor", false),
                      Balls(fields, "balls"), fields.String("localizationKey", ""),
                      fields.Bool("usingBomb", false), Animation(fields), fields.Positions("ballsPos"));
        Report(fields);
        return step;
    }

    std::optional<LevelConfig> Config(const Json& element, const std::string& where)
    {
        JsonFieldReader fields(element, where);
        if (!element.is_object())
        {
            fields.AddProblem("must be an object");
            Report(fields);
            return std::nullopt;
        }
        const std::int32_t lvlId = fields.Int("lvlId", 0);
        std::vector<BallConfig> balls = Balls(fields, "balls");
        const bool isRandom = fields.Bool("isRandom", true);
        const bool isTutorial = fields.Bool("isTutorial", false);
        const bool randomColor = fields.Bool("randomColor", true);
        std::optional<BallConfig> ball = Ball(fields, "ball");
        std::vector<GridPosition> staticBalls = fields.Positions("staticBalls");
        std::vector<Tutorial> steps;
        if (const Json* list = fields.Array("tutorialBalls"))
        {
            for (std::size_t i = 0; i < list->size(); ++i)
            {
                steps.push_back(Step((*list)[i], where + ": tutorialBalls[" + std::to_string(i) + "]"));
            }
        }
        Report(fields);
        if (_failed)
        {
            return std::nullopt;
        }
        return LevelConfig(lvlId, std::move(balls), isRandom, isTutorial, randomColor, std::move(ball),
                           std::move(staticBalls), std::move(steps));
    }

    void Reset() { _failed = false; }

private:
    void Report(const JsonFieldReader& fields)
    {
        for (const std::string& problem : fields.Problems())
        {
            Engine::Log::Error("{0}; the configuration is left out", problem);
            _failed = true;
        }
    }

    const BallConfigSet& _balls;
    bool _failed = false;
};

} // namespace

std::vector<LevelConfig> LevelConfigLoader::Load(const std::filesystem::path& file,
                                                 const BallConfigSet& balls)
{
    const auto text = Engine::FileSystem::ReadText(file);
    if (!text)
    {
        Engine::Log::Error("{0}: cannot be read; no special levels", file.string());
        return {};
    }
    return Parse(*text, file.string(), balls);
}

std::vector<LevelConfig> LevelConfigLoader::Parse(const std::string& text, const std::string& fileName,
                                                  const BallConfigSet& balls)
{
    std::vector<LevelConfig> configs;
    const auto document = Services::JsonArrayFile::Parse(text, fileName, "no special levels");
    if (!document)
    {
        return configs;
    }
    ConfigReader reader(balls);
    for (std::size_t i = 0; i < document->size(); ++i)
    {
        reader.Reset();
        if (auto config = reader.Config((*document)[i], fileName + ": element " + std::to_string(i)))
        {
            configs.push_back(std::move(*config));
        }
    }
    return configs;
}

} // namespace Model
