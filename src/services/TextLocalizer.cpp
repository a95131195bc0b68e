/*
 * Ties a text widget to a localization key. Awake finds the widget and tries Localize, which fills
 * it and subscribes to language changes; Start tries again only if that failed. Each later change
 * runs Refresh.
 */
#include "services/TextLocalizer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"

namespace Localization
{

TextLocalizer::TextLocalizer(Engine::GameObject& gameObject, std::string key, Engine::Text* text)
    : Component(gameObject), m_Text(text), m_Key(std::move(key))
{
}

// The widget is passed explicitly, so Awake does not have to search the object for one.
Engine::Text& TextLocalizer::Attach(Engine::Text& text, std::string key)
{
    text.gameObject().AddComponent<TextLocalizer>(std::move(key), &text);
    return text;
}

void TextLocalizer::Awake()
{
    if (m_Text == nullptr)
    {
        m_Text = gameObject().GetComponent<Engine::Text>();
    }
    _localized = Localize();
}

void TextLocalizer::Start()
{
    // The flag keeps a localizer that succeeded in Awake from subscribing a second time.
    if (!_localized)
    {
        _localized = Localize();
    }
}

bool TextLocalizer::Localize()
{
    LocalizationManager* manager = LocalizationManager::Instance();
    if (manager == nullptr || m_Text == nullptr)
    {
        return false;
    }
    Refresh();
    _languageChanged = manager->OnLanguageChanged.Subscribe([this] { Refresh(); });
    return true;
}

void TextLocalizer::Refresh()
{
    // The manager is looked up afresh on each call; without one, the widget keeps its present
    // text.
    if (LocalizationManager* manager = LocalizationManager::Instance();
        manager != nullptr && m_Text != nullptr)
    {
        LocalizationManager::SetupLocalizedText(*m_Text, manager->GetLocalization(m_Key));
    }
}

} // namespace Localization
