/*
 * Holds the texts of the languages read, keeps one config chosen and sets text widgets from its
 * records. Build starts with the few texts the first picture needs and leaves a routine to read
 * the whole folder later; Setup or a change of system language can bring that read forward. The
 * chosen config is a pointer into the manager's own members, so code that replaces the configs
 * must choose again before the next lookup. SetupCurrentLocalization follows the system language,
 * while ReadEveryLanguage keeps the language already chosen.
 */
#include "services/LocalizationManager.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "services/LocalizationConfigLoader.h"
#include "services/TextCase.h"

namespace Localization
{

LocalizationManager* LocalizationManager::_instance = nullptr;

// The language is copied from the member, not from the parameter, which has been moved from by
// then. This relies on the config being declared before _currentLanguage in the class.
LocalizationManager::LocalizationManager(Engine::GameObject& gameObject, LocalizationConfig defaultConfig,
                                         std::vector<LocalizationConfig> configs)
    : Component(gameObject), m_DefautLocalizationConfigs(std::move(defaultConfig)),
      m_LocalizationConfigs(std::move(configs)), _currentLanguage(m_DefautLocalizationConfigs.language)
{
}

LocalizationManager::~LocalizationManager()
{
    // A destroyed manager must not stay reachable through Instance.
    if (_instance == this)
    {
        // Another manager still alive does not take over: Instance stays null until the next
        // Awake.
        _instance = nullptr;
    }
}

LocalizationManager* LocalizationManager::Instance()
{
    return _instance;
}

LocalizationManager& LocalizationManager::Build(Engine::Runtime& runtime)
{
    // The first picture needs only the system language's texts and English; every file is read and
    // checked, with its error lines, once that picture is shown.
    const std::filesystem::path folder = runtime.files().dataPath() / "Localization";
    LocalizationConfigLoader::Result languages =
        LocalizationConfigLoader::LoadQuietly(folder, runtime.system().SystemLanguage());
    Engine::GameObject& object = Engine::GameObject::Create(runtime, "LocalizationManager");
    auto& manager = object.AddComponent<LocalizationManager>(std::move(languages.defaultConfig),
                                                             std::move(languages.configs));
    // A path here marks the full read as still to be done; while it is empty, ReadEveryLanguage
    // returns at once.
    manager._unreadFolder = folder;
    manager.StartCoroutine(manager.ReadAfterFirstFrame()).Detach();
    return manager;
}

Engine::Routine LocalizationManager::ReadAfterFirstFrame()
{
    co_await Engine::WaitForEndOfFrame{};
    ReadEveryLanguage();
}

void LocalizationManager::ReadEveryLanguage()
{
    // Empty after the full read, and also for a manager constructed directly with its configs,
    // which are then kept.
    if (_unreadFolder.empty())
    {
        return;
    }
    LocalizationConfigLoader::Result languages = LocalizationConfigLoader::Load(_unreadFolder);
    // If Setup or a language change came here first, the routine waiting for the end of the frame
    // finds the path empty and does not load again.
    _unreadFolder.clear();
    m_DefautLocalizationConfigs = std::move(languages.defaultConfig);
    // The old configs are destroyed here, and the chosen one may be among them. The pointer
    // therefore goes to the default first and then to a match in the new list.
    m_LocalizationConfigs = std::move(languages.configs);
    // The same language stays chosen: its texts are those read before, so nothing changes on screen.
    _currentLocalization = &m_DefautLocalizationConfigs;
    for (const LocalizationConfig& config : m_LocalizationConfigs)
    {
        if (config.language == _currentLanguage)
        {
            _currentLocalization = &config;
            break;
        }
    }
}

void LocalizationManager::Awake()
{
    if (_instance == nullptr)
    {
        _instance = this;
    }
    gameObject().DontDestroyOnLoad();
    SetupCurrentLocalization();
}

void LocalizationManager::Setup()
{
    ReadEveryLanguage();
    SetupCurrentLocalization();
}

// Sets the pointer and the language name together. With the system in Russian and a Russian
// config, both become Russian; with no config for the system language, both fall back to the
// default, so CurrentLanguage names the texts in use rather than the system's language.
void LocalizationManager::SetupCurrentLocalization()
{
    _currentLanguage = runtime().system().SystemLanguage();
    for (const LocalizationConfig& config : m_LocalizationConfigs)
    {
        if (config.language == _currentLanguage)
        {
            _currentLocalization = &config;
            return;
        }
    }
    _currentLocalization = &m_DefautLocalizationConfigs;
    _currentLanguage = m_DefautLocalizationConfigs.language;
}

std::string LocalizationManager::GetLocalizationValue(const std::string& key) const
{
    for (const Localization& record : _currentLocalization->localizations)
    {
        if (record.key == key)
        {
            return record.value;
        }
    }
    // Empty also for a record whose value is empty, so the caller cannot tell the two cases apart.
    return {};
}

Localization LocalizationManager::GetLocalization(const std::string& key) const
{
    for (const Localization& record : _currentLocalization->localizations)
    {
        if (record.key == key)
        {
            return record;
        }
    }
    Localization missing;
    // The key is kept so that SetupLocalizedText, which rejects the empty value, can name it in
    // its error line.
    missing.key = key;
    return missing;
}

void LocalizationManager::SetupLocalizedText(Engine::Text& text, const Localization& localization)
{
    if (localization.value.empty())
    {
        Engine::Log::Error("Localization is not found!  Key is : {0} at text  - {1} (Text)", localization.key,
                           text.gameObject().name());
        return;
    }
    text.SetText(localization.isUpper ? TextCase::Upper(localization.value) : localization.value);
    if (!localization.font.empty())
    {
        text.SetFont(localization.font);
    }
    // A size of 0, like an empty font or a spacing of 0 or less, counts as not set: the widget
    // keeps its own.
    if (localization.fontSize != 0)
    {
        text.SetFontSize(static_cast<float>(localization.fontSize));
    }
    if (localization.lineSpacing > 0.0f)
    {
        text.SetLineSpacing(localization.lineSpacing);
    }
    if (localization.TextAlignment)
    {
        text.SetAlignment(*localization.TextAlignment);
    }
}

std::optional<std::string> LocalizationManager::GetLocalizedSprite(const std::vector<LocalizedView>& views,
                                                                   const std::string& language)
{
    for (const LocalizedView& view : views)
    {
        if (view.language == language)
        {
            return view.sprite;
        }
    }
    return std::nullopt;
}

void LocalizationManager::OnApplicationPause(bool paused)
{
    if (paused)
    {
        return;
    }
    const std::string system = runtime().system().SystemLanguage();
    Engine::Log::Info("App focused");
    Engine::Log::Info("System Language is - {0},   Current : {1}", system, _currentLanguage);
    if (_currentLanguage == system)
    {
        return;
    }
    Engine::Log::Info("System language was changed! Last : {0},  Current : {1}", _currentLanguage, system);
    // The full read must come before the choice: until it is done only English and the start-up
    // language are loaded, so a switch to a third language would end at the default.
    ReadEveryLanguage();
    SetupCurrentLocalization();
    OnLanguageChanged.Raise();
}

} // namespace Localization
