/*
 * Follows a localization manager from its first choice of language to the texts it puts on
 * widgets. It takes the system language on waking and compares it again at each Pause(false); a
 * switch picks the matching config, or the default where there is none, and then fires
 * OnLanguageChanged. SetupLocalizedText is static and takes a record directly, so its tests need
 * no manager. The folder tests go through LocalizationManager::Build and use the error line of a
 * broken French file to tell when, and how often, all the files are read.
 */
#include "services/LocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using Localization::LocalizationConfig;
using Localization::LocalizationManager;

LocalizationConfig Config(std::string language, std::vector<Localization::Localization> records)
{
    return {std::move(language), std::move(records)};
}

// Drives the manager through the fixture's system services and runtime, so a test changes the
// language by assigning a string and then resuming the app.
class LocalizationManagerTest : public Support::RuntimeFixture
{
protected:
    /** a manager of English (the default), Russian and German, woken with the system language */
    LocalizationManager& MakeManager(const std::string& systemLanguage)
    {
        // The language has to be set before the component is added, because the manager chooses
        // its config on waking.
        systemServices().language = systemLanguage;
        LocalizationConfig english = Config("English", {{.key = "title", .value = "Level complete!"}});
        std::vector<LocalizationConfig> configs{
            english,
            Config("Russian", {{.key = "title", .value = "Уровень пройден!"}}),
            Config("German", {{.key = "title", .value = "Level geschafft!"}}),
        };
        // English goes in twice: as the default for languages without a config and as an ordinary
        // entry of the list.
        return MakeObject("Localization").AddComponent<LocalizationManager>(english, configs);
    }

    /** the lines written at one return to the foreground */
    std::vector<std::string> Foreground()
    {
        // The capture opens just before the resume, so lines logged earlier do not reach the
        // result. No Pause(true) is needed first; Pause(false) alone runs the foreground check.
        Engine::LogCapture log;
        runtime.Pause(false);
        std::vector<std::string> lines;
        for (const Engine::LogLine& line : log.Lines())
        {
            lines.push_back(line.text);
        }
        return lines;
    }
};

} // namespace

TEST_F(LocalizationManagerTest, TheSystemLanguageWithAConfigIsUsed)
{
    LocalizationManager& manager = MakeManager("Russian");
    EXPECT_EQ(manager.CurrentLanguage(), "Russian");
    EXPECT_EQ(manager.CurrentLocalization().language, "Russian");
    EXPECT_EQ(manager.GetLocalizationValue("title"), "Уровень пройден!");
    EXPECT_EQ(LocalizationManager::Instance(), &manager);
}

TEST_F(LocalizationManagerTest, ALanguageWithoutAConfigUsesTheDefaultAndSwitchesAgainAtEveryForeground)
{
    LocalizationManager& manager = MakeManager("Finnish");
    EXPECT_EQ(manager.CurrentLanguage(), "English");
    EXPECT_EQ(manager.GetLocalizationValue("title"), "Level complete!");
    int changes = 0;
    const Engine::ScopedConnection counted = manager.OnLanguageChanged.Subscribe([&] { ++changes; });
    // Finnish has no config, so the current language stays English and differs from the system's
    // at every resume. Each round therefore switches again and fires the event once more. The last
    // line names the language asked for, Finnish, and not the English that is used.
    for (int i = 1; i <= 2; ++i)
    {
        EXPECT_EQ(Foreground(), (std::vector<std::string>{
                                    "App focused",
                                    "System Language is - Finnish,   Current : English",
                                    "System language was changed! Last : English,  Current : Finnish",
                                }));
        EXPECT_EQ(changes, i);
        EXPECT_EQ(manager.CurrentLanguage(), "English");
    }
}

TEST_F(LocalizationManagerTest, AChangeInTheBackgroundSwitchesAtTheForegroundAndTellsTheTexts)
{
    LocalizationManager& manager = MakeManager("Russian");
    int changes = 0;
    const Engine::ScopedConnection counted = manager.OnLanguageChanged.Subscribe(
        [&]
        {
            ++changes;
            EXPECT_EQ(manager.CurrentLanguage(), "German"); // chosen before the texts hear of it
        });
    Engine::LogCapture quiet;
    runtime.Pause(true);
    systemServices().language = "German";
    EXPECT_TRUE(quiet.Lines().empty()) << "nothing happens when the app pauses";
    EXPECT_EQ(Foreground(), (std::vector<std::string>{
                                "App focused",
                                "System Language is - German,   Current : Russian",
                                "System language was changed! Last : Russian,  Current : German",
                            }));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager.GetLocalizationValue("title"), "Level geschafft!");

    // On a second resume the system and current languages agree, so the check is logged but no
    // switch follows and the count stays at 1.
    EXPECT_EQ(Foreground(),
              (std::vector<std::string>{"App focused", "System Language is - German,   Current : German"}));
    EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationManagerTest, LookupTakesTheFirstRecordOfAKeyComparedExactly)
{
    systemServices().language = "English";
    // The first "title" has no font size while the second has 10. The expected 0 shows that the
    // first record is returned as it stands, with nothing merged in from a later duplicate.
    LocalizationConfig english = Config("English", {
                                                       {.key = "title", .value = "first"},
                                                       {.key = "title", .value = "second", .fontSize = 10},
                                                       {.key = "Title", .value = "other case"},
                                                   });
    auto& manager =
        MakeObject("Localization").AddComponent<LocalizationManager>(english, std::vector{english});
    EXPECT_EQ(manager.GetLocalizationValue("title"), "first");
    EXPECT_EQ(manager.GetLocalization("title").fontSize, 0);
    EXPECT_EQ(manager.GetLocalizationValue("Title"), "other case");
    EXPECT_EQ(manager.GetLocalizationValue("title "), "");

    Engine::LogCapture log;
    // An unknown key gives a record that carries the key and nothing else. SetupLocalizedText can
    // then name that key in its error line, so the lookup itself can stay silent.
    const Localization::Localization missing = manager.GetLocalization("nowhere");
    EXPECT_EQ(missing.key, "nowhere");
    EXPECT_TRUE(missing.value.empty());
    EXPECT_TRUE(missing.font.empty());
    EXPECT_FALSE(missing.TextAlignment);
    EXPECT_TRUE(log.Lines().empty()) << "a lookup alone writes nothing";
}

TEST_F(LocalizationManagerTest, SettingAWidgetAppliesOnlyWhatTheRecordSets)
{
    // Pairs a record with the full state expected of the widget afterwards, so fields the record
    // leaves unset are checked as well.
    struct Case
    {
        const char* name;
        Localization::Localization record;
        std::string text;
        std::string font;
        float fontSize;
        float lineSpacing;
        Engine::TextAlignment alignment;
    };
    // An empty font, a size of 0 and an unset spacing or alignment all mean "keep the widget's
    // own". Rows without them therefore expect the 40 and Left set in the loop, and the font and
    // spacing a new Text starts with. The last row mixes Cyrillic, umlauts and accents, which
    // upper-casing of ASCII letters alone would leave partly in lower case.
    const std::vector<Case> cases{
        {"text and alignment only",
         {.key = "k", .value = "Hello", .TextAlignment = Engine::TextAlignment::TopLeft},
         "Hello",
         "DejaVuSans-Bold",
         40.0f,
         1.0f,
         Engine::TextAlignment::TopLeft},
        {"every field",
         {.key = "k",
          .value = "Hi",
          .font = "DejaVuSans",
          .fontSize = 72,
          .lineSpacing = 1.3f,
          .TextAlignment = Engine::TextAlignment::Right},
         "Hi",
         "DejaVuSans",
         72.0f,
         1.3f,
         Engine::TextAlignment::Right},
        {"no alignment keeps the widget's",
         {.key = "k", .value = "Yo"},
         "Yo",
         "DejaVuSans-Bold",
         40.0f,
         1.0f,
         Engine::TextAlignment::Left},
        {"upper case after lookup, every script",
         {.key = "k", .value = "Ходы: Züge, coups élevés", .isUpper = true},
         "ХОДЫ: ZÜGE, COUPS ÉLEVÉS",
         "DejaVuSans-Bold",
         40.0f,
         1.0f,
         Engine::TextAlignment::Left},
    };
    for (const Case& c : cases)
    {
        auto& text = MakeObject("Label").AddComponent<Engine::Text>();
        // A new Text starts at size 48 and centred, so 40 and Left differ from both defaults; a
        // setup that reset the widget would show up here.
        text.SetFontSize(40.0f);
        text.SetAlignment(Engine::TextAlignment::Left);
        LocalizationManager::SetupLocalizedText(text, c.record);
        EXPECT_EQ(text.text(), c.text) << c.name;
        EXPECT_EQ(text.font(), c.font) << c.name;
        EXPECT_FLOAT_EQ(text.fontSize(), c.fontSize) << c.name;
        EXPECT_FLOAT_EQ(text.lineSpacing(), c.lineSpacing) << c.name;
        EXPECT_EQ(text.alignment(), c.alignment) << c.name;
    }
}

TEST_F(LocalizationManagerTest, ARecordWithoutAValueLeavesTheWidgetAndNamesTheKeyAndTheWidget)
{
    auto& text = MakeObject("Title").AddComponent<Engine::Text>();
    text.SetText("built-in");
    Engine::LogCapture log;
    // The record has no text but does carry a size and an alignment. Neither may be applied, so
    // the widget keeps 48 and Center along with its built-in text.
    LocalizationManager::SetupLocalizedText(text, {.key = "level_complete_title",
                                                   .value = "",
                                                   .fontSize = 90,
                                                   .TextAlignment = Engine::TextAlignment::Top});
    EXPECT_EQ(text.text(), "built-in");
    EXPECT_FLOAT_EQ(text.fontSize(), 48.0f);
    EXPECT_EQ(text.alignment(), Engine::TextAlignment::Center);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text,
              "Localization is not found!  Key is : level_complete_title at text  - Title (Text)");
}

TEST_F(LocalizationManagerTest, TheSpriteOfALanguageIsTheFirstViewInIt)
{
    // Russian is listed twice to show that the first entry wins; a language without an entry gives
    // an empty optional instead of some other language's sprite.
    const std::vector<Localization::LocalizedView> views{
        {"Russian", "title_ru"}, {"German", "title_de"}, {"Russian", "title_ru_2"}};
    EXPECT_EQ(LocalizationManager::GetLocalizedSprite(views, "Russian"), "title_ru");
    EXPECT_EQ(LocalizationManager::GetLocalizedSprite(views, "German"), "title_de");
    EXPECT_EQ(LocalizationManager::GetLocalizedSprite(views, "French"), std::nullopt);
}

TEST_F(LocalizationManagerTest, TheFirstManagerStaysTheInstanceUntilItGoes)
{
    LocalizationManager& first = MakeManager("English");
    Engine::GameObject& secondObject = MakeObject("Second");
    secondObject.AddComponent<LocalizationManager>(LocalizationConfig{"English", {}},
                                                   std::vector<LocalizationConfig>{});
    EXPECT_EQ(LocalizationManager::Instance(), &first);
    // The second manager is still alive at this point, yet it is not promoted: once the first is
    // gone, Instance() is null.
    first.gameObject().Destroy();
    Frames(1);
    EXPECT_EQ(LocalizationManager::Instance(), nullptr);
}

namespace
{

/** a manager built from language files as the game's are, with a broken French file among them */
class LocalizationFolderTest : public Support::RuntimeFixture
{
protected:
    void SetUp() override
    {
        // Build reads its files from the runtime's data, so the folder must be filled before a
        // test calls it.
        const std::filesystem::path folder = dataPath / "Localization";
        std::filesystem::create_directories(folder);
        const auto write = [&](const char* file, const std::string& text)
        { std::ofstream(folder / file) << text; };
        write("English.json",
              R"({"language": "English", "localizations": [{"key": "title", "value": "Done!"}]})");
        // The text breaks off inside a key, after its language name. Its fault comes to light in a
        // full parse, which logs one error naming this file.
        write("French.json", R"({"language": "French", "localizations": [{"key": "title", "val)");
        write("German.json",
              R"({"language": "German", "localizations": [{"key": "title", "value": "Fertig!"}]})");
        write("Russian.json",
              R"({"language": "Russian", "localizations": [{"key": "title", "value": "Готово!"}]})");
    }

    /** how many error lines of the log name the broken file */
    static int FrenchErrors(const Engine::LogCapture& log)
    {
        // Both the level and the file name must match, so other lines do not disturb the count. As
        // each full read reports the broken file once, the number tells how many such reads took
        // place.
        int count = 0;
        for (const Engine::LogLine& line : log.Lines())
        {
            count +=
                line.level == Engine::LogLevel::Error && line.text.find("French.json") != std::string::npos;
        }
        return count;
    }
};

} // namespace

TEST_F(LocalizationFolderTest, TheSystemLanguageIsReadAtOnceAndEveryOtherFileAfterTheFirstFrame)
{
    systemServices().language = "Russian";
    Engine::LogCapture log;
    // Before any frame has run, Build must already serve the Russian texts, and the zero below
    // shows that the reporting read of every file has not happened yet.
    LocalizationManager& manager = LocalizationManager::Build(runtime);
    int changes = 0;
    const Engine::ScopedConnection counted = manager.OnLanguageChanged.Subscribe([&] { ++changes; });
    EXPECT_EQ(manager.CurrentLanguage(), "Russian");
    EXPECT_EQ(manager.GetLocalizationValue("title"), "Готово!");
    EXPECT_EQ(FrenchErrors(log), 0) << "the broken file is not read before the first picture";

    // The first frame brings in the remaining files. The language and its texts stay the same, so
    // OnLanguageChanged must not fire and make widgets redo their work.
    Frames(1);
    EXPECT_EQ(FrenchErrors(log), 1) << "read once the first frame is drawn";
    EXPECT_EQ(manager.CurrentLanguage(), "Russian");
    EXPECT_EQ(manager.GetLocalizationValue("title"), "Готово!");
    EXPECT_EQ(changes, 0) << "the same texts stay on screen";

    // Further frames must not repeat the read, and German is then served from what is already in
    // memory.
    Frames(3);
    EXPECT_EQ(FrenchErrors(log), 1);
    systemServices().language = "German";
    runtime.Pause(false);
    EXPECT_EQ(manager.GetLocalizationValue("title"), "Fertig!");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(FrenchErrors(log), 1) << "nothing is read again at a change";
}

TEST_F(LocalizationFolderTest, ALanguageChosenBeforeTheFirstFrameFindsItsTexts)
{
    systemServices().language = "English";
    Engine::LogCapture log;
    LocalizationManager& manager = LocalizationManager::Build(runtime);
    EXPECT_EQ(manager.GetLocalizationValue("title"), "Done!");

    systemServices().language = "German";
    // No frame has run, so German is not loaded yet. The resume has to read all the files at once,
    // which the French error already counted below confirms.
    runtime.Pause(false);
    EXPECT_EQ(manager.CurrentLanguage(), "German");
    EXPECT_EQ(manager.GetLocalizationValue("title"), "Fertig!");
    EXPECT_EQ(FrenchErrors(log), 1);

    // French is named by a file but has no usable config, so the manager falls back to the default
    // as it does for a language with no file.
    systemServices().language = "French";
    runtime.Pause(false);
    EXPECT_EQ(manager.CurrentLanguage(), "English") << "a broken file's language has no texts";
    // The early read replaces the one due after the first frame; a second one would raise the
    // count to 2.
    Frames(2);
    EXPECT_EQ(FrenchErrors(log), 1);
}
