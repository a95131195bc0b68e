/*
 * Turns the text of a JSON settings file into a GameSettings record. Load reads the file and
 * passes its text to Parse, which starts from a record of defaults and writes a field only after
 * its value has passed its check, so a bad value costs that key alone. Reader does the checks that
 * several keys share, while keys with special rules use its Find and Bad directly. The pool check
 * compares several fields, so it has to follow the reading of the board size, pool type, capacity
 * and expandable.
 */
#include "base/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace Model
{

namespace
{

using Json = nlohmann::json;

// Looks up keys in a parsed object and copies good values out. It holds references only, so the
// JSON root and the file name must outlive it, as they do within Parse.
class Reader
{
public:
    Reader(const Json& root, const std::string& fileName) : _root(root), _fileName(fileName) {}

    void Int(const char* key, std::int32_t& out, std::int32_t min, std::int32_t max)
    {
        const Json* value = Find(key);
        if (value == nullptr)
        {
            return;
        }
        // The range is tested in 64 bits before narrowing, so 4294967303 is refused instead of
        // turning into 7. A value written as 7.0 is a floating-point number in JSON and is refused
        // too. An unsigned value too large for int64 becomes negative here, which a lower bound of
        // 0 or more rejects.
        if (!value->is_number_integer() || value->get<std::int64_t>() < min ||
            value->get<std::int64_t>() > max)
        {
            Bad(key, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
            return;
        }
        out = value->get<std::int32_t>();
    }

    template <typename T> void Seconds(const char* key, T& out)
    {
        const Json* value = Find(key);
        if (value == nullptr)
        {
            return;
        }
        // is_number takes whole numbers as well as fractions, so 5 and 5.0 both pass, and 0 is
        // allowed.
        if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < 0.0)
        {
            Bad(key, "a number of seconds, 0 or more");
            return;
        }
        out = value->get<T>();
    }

    void Bool(const char* key, bool& out)
    {
        const Json* value = Find(key);
        if (value == nullptr)
        {
            return;
        }
        // There is no conversion from other types: 1 and "true" are both reported and the default
        // stays.
        if (!value->is_boolean())
        {
            Bad(key, "true or false");
            return;
        }
        out = value->get<bool>();
    }

    void Text(const char* key, std::string& out)
    {
        const Json* value = Find(key);
        if (value == nullptr)
        {
            return;
        }
        if (!value->is_string())
        {
            Bad(key, "a text");
            return;
        }
        out = value->get<std::string>();
    }

    void IntList(const char* key, std::vector<std::int32_t>& out)
    {
        const Json* value = Find(key);
        if (value == nullptr)
        {
            return;
        }
        // Items are gathered in a separate list so that out changes completely or not at all. With
        // [4, 5, -1] the third item fails and the caller keeps its whole default, not 4 and 5. An
        // empty array passes and replaces the default with an empty list.
        std::vector<std::int32_t> list;
        bool good = value->is_array();
        if (good)
        {
            for (const Json& item : *value)
            {
                if (!item.is_number_integer() || item.get<std::int64_t>() < 0 ||
                    item.get<std::int64_t>() > INT32_MAX)
                {
                    good = false;
                    break;
                }
                list.push_back(item.get<std::int32_t>());
            }
        }
        if (!good)
        {
            Bad(key, "a list of whole numbers, 0 or more");
            return;
        }
        out = std::move(list);
    }

    // The pointer leads into the root and stays valid while the root lives unchanged. A key whose
    // value is JSON null is still found, so it is reported as a bad value and not treated as
    // missing.
    const Json* Find(const char* key) const
    {
        auto it = _root.find(key);
        return it == _root.end() ? nullptr : &*it;
    }

    // Only writes the error line. Keeping the default is up to the caller, which must leave its
    // field untouched.
    void Bad(const char* key, const std::string& expected) const
    {
        Engine::Log::Error("{0}: \"{1}\" must be {2}; using the default", _fileName, key, expected);
    }

private:
    const Json& _root;
    const std::string& _fileName;
};

// Both the check and the error message are built from this table, so an answer added here is
// accepted and listed at once. The order is the order in the message.
constexpr const char* kSimulatedAdResults[] = {"reward", "close", "nofill", "showfail", "hang", "closefirst"};

} // namespace

// The text must match an entry exactly, including case: "reward" is accepted and "Reward" is not.
bool GameSettings::IsSimulatedAdResult(const std::string& mode)
{
    return std::find(std::begin(kSimulatedAdResults), std::end(kSimulatedAdResults), mode) !=
           std::end(kSimulatedAdResults);
}

std::string GameSettings::SimulatedAdResultNames()
{
    std::string names;
    const std::size_t count = std::size(kSimulatedAdResults);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i > 0)
        {
            // The last name is joined with " or " and those before it with commas. With six names,
            // i = 5 gives the ending "hang" or "closefirst", both in quotes.
            names += i + 1 == count ? " or " : ", ";
        }
        names += std::string("\"") + kSimulatedAdResults[i] + "\"";
    }
    return names;
}

GameSettings GameSettings::Load(const std::filesystem::path& file)
{
    const auto text = Engine::FileSystem::ReadText(file);
    if (!text)
    {
        Engine::Log::Error("{0}: cannot read the file; using the default settings", file.string());
        return GameSettings{};
    }
    return Parse(*text, file.string());
}

GameSettings GameSettings::Parse(const std::string& text, const std::string& fileName)
{
    GameSettings settings;
    // The false argument turns exceptions off, so a syntax error comes back as a discarded value.
    // The next test also refuses valid JSON of another kind, such as an array, because the keys
    // are looked up in an object.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        Engine::Log::Error("{0}: not a JSON object; using the default settings", fileName);
        return settings;
    }
    Reader read(root, fileName);
    read.Int("rowCount", settings.rowCount, kMinBoardSize, kMaxBoardSize);
    read.Int("columnCount", settings.columnCount, kMinBoardSize, kMaxBoardSize);

    if (const Json* pool = read.Find("poolType"))
    {
        // A value that is not a string gives nullopt, the same as a string ParsePoolType does not
        // know, so both end in one error line. That message leaves out "Object" because the next
        // branch refuses it.
        const auto type =
            pool->is_string() ? Managers::ParsePoolType(pool->get<std::string>()) : std::nullopt;
        if (!type)
        {
            read.Bad("poolType", "\"List\" or \"LinkedList\"");
        }
        else if (*type == Managers::PoolType::Object)
        {
            // Its slots rotate whether or not their balls are still on the board, so it would hand out a
            // ball that is in play.
            Engine::Log::Error("{0}: \"poolType\" \"Object\" can hand out a ball that is still on the board; "
                               "using \"LinkedList\"",
                               fileName);
        }
        else
        {
            // The two branches above leave the field alone, so the pool type stays at its default.
            // The "Object" message names "LinkedList" and is true only while that is the default.
            settings.poolType = *type;
        }
    }
    read.Int("capacity", settings.capacity, 1, 10000);
    read.Bool("expandable", settings.expandable);
    // Both sizes are within 3 to 10 by now, even after a bad value, so the product is at most 100
    // and cannot overflow.
    const std::int32_t cells = settings.rowCount * settings.columnCount;
    // A capacity equal to the cell count is enough: 42 balls fill the default 7 by 6 board. With 8
    // rows there are 48 cells, so a fixed List of 42 is switched to expandable.
    if (settings.poolType == Managers::PoolType::List && !settings.expandable &&
        settings.capacity < cells)
    {
        // A full list that may not grow gives no ball, and the board needs one for every cell.
        Engine::Log::Error(
            "{0}: a \"List\" pool of {1} balls that is not \"expandable\" cannot fill {2} cells; "
            "making it expandable",
            fileName, settings.capacity, cells);
        settings.expandable = true;
    }

    read.Seconds("firstChainAnimationTime", settings.firstChainAnimationTime);
    read.Seconds("secondChainAnimationTime", settings.secondChainAnimationTime);
    read.Seconds("rewardActivationTime", settings.rewardActivationTime);
    read.IntList("rewardPayouts", settings.rewardPayouts);
    read.Text("storeLink", settings.storeLink);
    read.Text("AD_MOB_REWARDED_ID", settings.AD_MOB_REWARDED_ID);
    read.Text("YANDEX_REWARDED_ID", settings.YANDEX_REWARDED_ID);
    read.Bool("simulatedAdMobInitialized", settings.simulatedAdMobInitialized);
    // Pairing each key with a pointer to its field lets one loop apply the same check to three
    // settings. The first pair spells out its type so that the shorter braces after it can be
    // converted to it.
    for (const auto& [key, field] :
         {std::pair<const char*, std::string*>{"simulatedAdResult", &settings.simulatedAdResult},
          {"simulatedAdMobResult", &settings.simulatedAdMobResult},
          {"simulatedYandexResult", &settings.simulatedYandexResult}})
    {
        if (const Json* result = read.Find(key))
        {
            // A value that is not a string becomes an empty text, which the table does not hold,
            // so it takes the same error path as an unknown name.
            const std::string value = result->is_string() ? result->get<std::string>() : std::string();
            if (IsSimulatedAdResult(value))
            {
                *field = value;
            }
            else
            {
                read.Bad(key, SimulatedAdResultNames());
            }
        }
    }
    // Seconds does not fit this key, since it accepts 0 and has no upper limit. Here 0 is refused
    // and exactly 86400 is accepted.
    if (const Json* timeout = read.Find("rewardedAdTimeout"))
    {
        // No time at all would end a request before any network could answer.
        if (timeout->is_number() && timeout->get<double>() > 0.0 &&
            timeout->get<double>() <= kMaxRewardedAdTimeout)
        {
            settings.rewardedAdTimeout = timeout->get<double>();
        }
        else
        {
            // The limit is written out in this text, so it has to change together with
            // kMaxRewardedAdTimeout.
            read.Bad("rewardedAdTimeout", "a number of seconds above 0 and at most 86400");
        }
    }
    read.Bool("isTesting", settings.isTesting);
    read.Int("targetFrameRate", settings.targetFrameRate, 1, 1000);
    return settings;
}

} // namespace Model
