/*
 * Reports which language the game shows and the texts now on screen, as two state fields. For
 * `texts` it walks the scene from each root down through the active objects, gathering the text
 * beside each localizer under its key, then adds the tutorial's instruction, which is taken from
 * the game view. Everything is read when the field is asked for, so nothing has to be kept up to
 * date between two states.
 */
#include "driver/LocalizationBindings.h"

#include "driver/GameLookup.h"
#include "driver/ScriptDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"
#include "services/TextLocalizer.h"
#include "ui/GameView.h"

namespace Driver
{

namespace
{

// Works depth first, writing into the one object shared by the whole walk. A key used by several
// visible widgets appears once, with the text of the one visited last.
void CollectTexts(const Engine::GameObject& object, nlohmann::json& texts)
{
    // An inactive object hides its whole subtree, so returning here skips the children too.
    if (!object.activeInHierarchy())
    {
        return;
    }
    for (const Localization::TextLocalizer* localizer : object.GetComponents<Localization::TextLocalizer>())
    {
        // A localizer may have no text, and a text can be disabled on an active object; neither is
        // on screen.
        if (const Engine::Text* text = localizer->text(); text != nullptr && text->isActiveAndEnabled())
        {
            // Takes the string the widget holds, not a fresh translation of the key, so a text
            // that was not updated after a language change shows up.
            texts[localizer->key()] = text->text();
        }
    }
    for (const auto& child : object.children())
    {
        CollectTexts(*child, texts);
    }
}

} // namespace

void RegisterLocalizationBindings(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game)
{
    driver.RegisterField("language",
                         []() -> nlohmann::json
                         {
                             const auto* manager = Localization::LocalizationManager::Instance();
                             // The manager is looked up at each call, and the field is null while
                             // there is none.
                             return manager != nullptr ? nlohmann::json(manager->CurrentLanguage()) : nullptr;
                         });
    Engine::Runtime& runtime = driver.runtime();
    driver.RegisterField("texts",
                         [&runtime, game]() -> nlohmann::json
                         {
                             nlohmann::json texts = nlohmann::json::object();
                             for (const auto& root : runtime.scene().roots())
                             {
                                 CollectTexts(*root, texts);
                             }
                             // The instruction's key comes from the tutorial step being shown, not
                             // from a localizer, so the walk above cannot supply it. Being written
                             // last, it wins over a widget with the same key.
                             const UISystem::GameView* view = game->View();
                             if (view != nullptr && view->shownTutorial().has_value())
                             {
                                 const Engine::Text& instruction = view->parts().m_TutorialText;
                                 if (instruction.isActiveAndEnabled())
                                 {
                                     texts[view->shownTutorial()->LocalizationKey()] = instruction.text();
                                 }
                             }
                             return texts;
                         });
}

} // namespace Driver
