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
        _instance = nullptr;
    }
}

LocalizationManager* LocalizationManager::Instance()
{
    return _instance;
}

LocalizationManager& LocalizationManager::Build(Engine::Runtime& runtime)
{
    LocalizationConfigLoader::Result languages =
        LocalizationConfigLoader::Load(runtime.files().dataPath() / "Localization");
    Engine::GameObject& object = Engine::GameObject::Create(runtime, "LocalizationManager");
    return object.AddComponent<LocalizationManager>(std::move(languages.defaultConfig),
                                                    std::move(languages.configs));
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
    SetupCurrentLocalization();
}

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
    SetupCurrentLocalization();
    OnLanguageChanged.Raise();
}

} // namespace Localization
