#pragma once
// The game's texts in the system language. The manager picks the config of the system language when
// it wakes, the default config when there is none, and looks again each time the app comes back to
// the foreground; a change raises OnLanguageChanged, and every text localizer sets its widget anew.
//
//   auto& manager = object.AddComponent<Localization::LocalizationManager>(languages.defaultConfig,
//                                                                            languages.configs);
//   std::string text = Localization::LocalizationManager::Instance()->GetLocalizationValue("tutorial_bomb");

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "services/LocalizationConfig.h"
#include "services/LocalizedView.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Runtime;
class Text;
} // namespace Engine

namespace Localization
{

class LocalizationManager final : public Engine::Component
{
public:
    LocalizationManager(Engine::GameObject& gameObject, LocalizationConfig defaultConfig,
                        std::vector<LocalizationConfig> configs);
    ~LocalizationManager() override;

    /** the manager every text uses: the first one awoken while it lives; null before any */
    static LocalizationManager* Instance();
    /** a scene object of its own with a manager of the languages in <data folder>/Localization, awoken
     *  with the system language's and English texts; the other files are read after the first frame,
     *  or at a change of language before it */
    static LocalizationManager& Build(Engine::Runtime& runtime);

    /** raised after the language changed, once the new config is chosen */
    Engine::Event<> OnLanguageChanged;

    /** the chosen config's language */
    const std::string& CurrentLanguage() const { return _currentLanguage; }
    /** the chosen config */
    const LocalizationConfig& CurrentLocalization() const { return *_currentLocalization; }

    /** chooses the config for the system language again */
    void Setup();
    /** the value of the first record with that key in the current config; empty when there is none */
    std::string GetLocalizationValue(const std::string& key) const;
    /** the first record with that key in the current config; a record with only the key when there is none */
    Localization GetLocalization(const std::string& key) const;
    /** sets the widget from the record: text (upper-cased when asked), font, size and spacing where set,
     *  alignment; a record without a value leaves the widget as it is and writes an error line */
    static void SetupLocalizedText(Engine::Text& text, const Localization& localization);
    /** the sprite of the first view in that language; nothing when none is */
    static std::optional<std::string> GetLocalizedSprite(const std::vector<LocalizedView>& views,
                                                         const std::string& language);

    /** becomes Instance unless one is already there; survives scene loads; chooses the config */
    void Awake() override;
    /** on return to the foreground, switches when the system language is no longer the current one */
    void OnApplicationPause(bool paused) override;

private:
    void SetupCurrentLocalization();
    Engine::Routine ReadAfterFirstFrame();
    /** every file of the folder left unread at start, with their error lines; once */
    void ReadEveryLanguage();

    static LocalizationManager* _instance;

    LocalizationConfig m_DefautLocalizationConfigs;
    std::vector<LocalizationConfig> m_LocalizationConfigs;
    // Set at Awake and at each switch.
    std::string _currentLanguage;
    const LocalizationConfig* _currentLocalization = &m_DefautLocalizationConfigs;
    // Set by Build until every language file is read.
    std::filesystem::path _unreadFolder;
};

} // namespace Localization
