#pragma once
// Fills a text widget by key from the current language, and again whenever the language changes.
// A widget only names its key:
//
//   Localization::TextLocalizer::Attach(title, "level_complete_title");
//
// The text is set when the widget's object first becomes active, so a popup never shows its
// built-in text for a frame; a widget that wakes before any manager exists is set when it starts.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine
{
class Text;
}

namespace Localization
{

class TextLocalizer final : public Engine::Component
{
public:
    /** text: the widget; null takes the text widget on the same object when the localizer wakes */
    TextLocalizer(Engine::GameObject& gameObject, std::string key, Engine::Text* text = nullptr);

    /** adds a localizer for the key to the widget's object; returns the widget */
    static Engine::Text& Attach(Engine::Text& text, std::string key);

    const std::string& key() const { return m_Key; }
    /** the widget it sets; null until it wakes, and when its object has none */
    Engine::Text* text() const { return m_Text; }

    void Awake() override;
    void Start() override;

private:
    /** sets the widget from the manager's current language and follows its changes; false without a manager
     */
    bool Localize();
    void Refresh();

    Engine::Text* m_Text = nullptr;
    std::string m_Key;
    // Ends with the localizer, so a change of language never reaches a widget that is gone.
    Engine::ScopedConnection _languageChanged;
    bool _localized = false;
};

} // namespace Localization
