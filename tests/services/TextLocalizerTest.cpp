/*
 * Checks that text widgets show their key in the current language and follow later changes. A test
 * makes a manager with three languages, attaches a localizer to a widget by key, and switches the
 * system language while the runtime is paused. The widget and the manager may come in either
 * order.
 */
#include "services/TextLocalizer.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

using Localization::LocalizationConfig;
using Localization::LocalizationManager;
using Localization::TextLocalizer;

class TextLocalizerTest : public Support::RuntimeFixture
{
protected:
    void MakeManager(const std::string& systemLanguage)
    {
        // The language is set before the manager is made, because the manager goes by it from the
        // start.
        systemServices().language = systemLanguage;
        // English is both the fallback and an entry in the list.
        const LocalizationConfig english{"English", {{.key = "title", .value = "Rewards"}}};
        const std::vector<LocalizationConfig> configs{
            english,
            {"Russian", {{.key = "title", .value = "Награды", .fontSize = 70}}},
            {"German", {{.key = "title", .value = "Belohnungen"}}},
        };
        MakeObject("Localization").AddComponent<LocalizationManager>(english, configs);
    }

    void SwitchInTheBackground(const std::string& language)
    {
        runtime.Pause(true);
        // Changed during the pause, so the new language is there when the runtime resumes and the
        // manager picks it up.
        systemServices().language = language;
        runtime.Pause(false);
    }
};

} // namespace

TEST_F(TextLocalizerTest, AWidgetNamingItsKeyShowsItsLanguageAndFollowsEveryChange)
{
    MakeManager("Russian");
    Engine::GameObject& object = MakeObject("Title");
    auto& text = object.AddComponent<Engine::Text>();
    TextLocalizer::Attach(text, "title");
    EXPECT_EQ(text.text(), "Награды");
    EXPECT_FLOAT_EQ(text.fontSize(), 70.0f);

    SwitchInTheBackground("German");
    EXPECT_EQ(text.text(), "Belohnungen");
    // No config exists for this language, so the English fallback is shown.
    SwitchInTheBackground("Swahili");
    EXPECT_EQ(text.text(), "Rewards");
}

TEST_F(TextLocalizerTest, ABuiltHiddenWidgetIsSetWhenItFirstShowsBeforeItIsDrawn)
{
    MakeManager("German");
    Engine::GameObject& popUp = MakeObject("PopUp");
    // The parent is hidden before the child is made, so the localizer has no chance to set the
    // text yet.
    popUp.SetActive(false);
    auto& text = MakeObject("Title", &popUp).AddComponent<Engine::Text>();
    text.gameObject().AddComponent<TextLocalizer>("title"); // no widget named: the one beside it
    Frames(1);
    EXPECT_EQ(text.text(), "");
    popUp.SetActive(true);
    // No frame runs after the activation, so the text is in place before anything is drawn.
    EXPECT_EQ(text.text(), "Belohnungen");
}

TEST_F(TextLocalizerTest, AWidgetMadeBeforeTheManagerIsSetWhenItStarts)
{
    auto& text = MakeObject("Title").AddComponent<Engine::Text>();
    TextLocalizer::Attach(text, "title");
    EXPECT_EQ(text.text(), "");
    MakeManager("Russian");
    // The widget was attached without a manager; one frame after the manager appears is enough to
    // set it.
    Frames(1);
    EXPECT_EQ(text.text(), "Награды");
    SwitchInTheBackground("German");
    EXPECT_EQ(text.text(), "Belohnungen");
}

TEST_F(TextLocalizerTest, AMissingKeyKeepsTheBuiltInTextAndAGoneWidgetHearsNoChange)
{
    MakeManager("English");
    auto& kept = MakeObject("Caption").AddComponent<Engine::Text>();
    kept.SetText("built-in");
    Engine::LogCapture log;
    // No language has this key, so the text stays and an error names the key and the widget.
    TextLocalizer::Attach(kept, "caption");
    EXPECT_EQ(kept.text(), "built-in");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Localization is not found!  Key is : caption at text  - Caption (Text)"));

    auto& gone = MakeObject("Gone").AddComponent<Engine::Text>();
    TextLocalizer::Attach(gone, "title");
    gone.gameObject().Destroy();
    // The frame lets the destruction finish before the language changes.
    Frames(1);
    SwitchInTheBackground("German"); // under the sanitizers, a call into the freed widget fails here
    EXPECT_EQ(kept.text(), "built-in");
}
