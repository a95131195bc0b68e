// Every text a screen shows by key, in every shipped language, laid out as the renderer lays it out
// (the game's fonts, the widget's size, wrapped to its width) must fit inside its widget's rectangle.
// A new text or a longer translation that runs out of its box fails here, naming the key, the
// language and the sizes.

#include "app/DiagnosticsOverlay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlTextCache.h"
#include "services/CustomDebugManager.h"
#include "services/LocalizationConfigLoader.h"
#include "services/TextCase.h"
#include "services/TextLocalizer.h"
#include "support/RuntimeFixture.h"
#include "ui/GameView.h"
#include "ui/GameViewTemplate.h"
#include "ui/GoalCardPopUp.h"
#include "ui/GoalCardTemplate.h"
#include "ui/NoLevelsNotice.h"
#include "ui/NoVideoNotice.h"
#include "ui/PopUpTemplates.h"
#include "ui/QAPopUpTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using Localization::LocalizationConfig;

/** a widget the texts of some keys are shown in */
struct Box
{
    // Not owned: the widget belongs to an object under the runtime's canvas and must still exist
    // when it is measured.
    const Engine::Text* widget;
    // Object names from the root down, joined by slashes, for the failure message.
    std::string where;
};

// Holds what measuring needs: a text cache on a software renderer, the loaded languages, and the
// screens built under the canvas. BuildScreens maps each localization key to the widgets that show
// it, and Overflow then lays a language's record out in such a widget and compares the sizes.
class LocalizedTextsFitTest : public Support::RuntimeFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.ok()) << app.error();
        // The surface only gives the renderer a target. Texts are measured, not drawn onto it, so
        // 64 x 64 does not limit them.
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_NE(surface, nullptr);
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_NE(renderer, nullptr);
        texts = std::make_unique<Platform::SdlTextCache>(*renderer, Shipped() / "fonts");
        languages = Localization::LocalizationConfigLoader::Load(Shipped() / "Localization");
        // A language that did not load would otherwise go unchecked without a failure. The number
        // has to change when a language is added or removed.
        ASSERT_EQ(languages.configs.size(), 6u);
    }
    void TearDown() override
    {
        // Released in reverse order of creation: the cache was built on the renderer, and the
        // renderer draws into the surface.
        texts.reset();
        renderer.reset();
        surface.reset();
        RuntimeFixture::TearDown();
    }

    // LINKFALL_DATA must be set before the tests run, to the folder that holds fonts and
    // Localization.
    static std::filesystem::path Shipped() { return std::filesystem::path(std::getenv("LINKFALL_DATA")); }

    /** every screen and popup the game builds, as their templates make them, under the canvas */
    std::map<std::string, std::vector<Box>> BuildScreens()
    {
        Engine::GameObject& canvas = runtime.canvas();
        std::vector<Engine::Prefab> templates = UISystem::PopUpTemplates::All(nullptr, {1, 1, 2});
        templates.push_back(UISystem::GameViewTemplate::Make({}));
        templates.push_back(UISystem::QAPopUpTemplate::Make());
        templates.push_back(UISystem::GoalCardTemplate::Make());
        std::vector<Engine::GameObject*> roots;
        // The three extra places are for the two notices and the overlay, which are built straight
        // on the canvas instead of from a prefab.
        roots.reserve(templates.size() + 3);
        for (const Engine::Prefab& prefab : templates)
        {
            roots.push_back(&prefab.Instantiate(runtime, &canvas));
        }
        roots.push_back(&UISystem::NoLevelsNotice::Show(canvas, ""));
        roots.push_back(&UISystem::NoVideoNotice::Build(canvas).gameObject());
        roots.push_back(&Managers::DiagnosticsOverlay::Build(canvas).gameObject());
        std::map<std::string, std::vector<Box>> boxes;
        for (Engine::GameObject* root : roots)
        {
            Collect(*root, root->name(), boxes);
            // The tutorial and goal widgets are remembered separately, because the test pairs them
            // with several keys by hand.
            if (auto* view = root->GetComponent<UISystem::GameView>())
            {
                tutorialText = &view->parts().m_TutorialText;
            }
            if (auto* card = root->GetComponent<UISystem::GoalCardPopUp>())
            {
                goalText = card->m_GoalText;
            }
        }
        return boxes;
    }

    // Walks the object and then its children, depth first, adding a box for each localizer found.
    // A key shown in several places gathers several boxes. The result goes out through a parameter
    // because ASSERT_NE needs a function returning void; when it fails, only this object's branch
    // is left and the caller goes on with the siblings.
    static void Collect(const Engine::GameObject& object, const std::string& path,
                        std::map<std::string, std::vector<Box>>& boxes)
    {
        for (const auto* localizer : object.GetComponents<Localization::TextLocalizer>())
        {
            const Engine::Text* text = object.GetComponent<Engine::Text>();
            ASSERT_NE(text, nullptr) << path;
            boxes[localizer->key()].push_back({text, path});
        }
        for (const auto& child : object.children())
        {
            Collect(*child, path + "/" + child->name(), boxes);
        }
    }

    /** what overflows when the record is set on the widget, with the largest size that would fit; empty when
     *  it fits */
    std::string Overflow(const Engine::Text& widget, const Localization::Localization& record)
    {
        std::string problem = OverflowAtItsSize(widget, record);
        if (problem.empty())
        {
            return problem;
        }
        Localization::Localization smaller = record;
        // Works on a copy of the record and counts down from one below the widget's own size to 9,
        // so the first size that fits is the largest of those tried. A widget of size 12 tries 11,
        // 10 and 9. If none fits, the problem is returned without a suggestion.
        for (smaller.fontSize = static_cast<int>(std::lround(widget.fontSize())) - 1; smaller.fontSize > 8;
             --smaller.fontSize)
        {
            if (OverflowAtItsSize(widget, smaller).empty())
            {
                return problem + "; \"fontSize\": " + std::to_string(smaller.fontSize) + " fits";
            }
        }
        return problem;
    }

    /** what overflows when the record is set on the widget; empty when it fits */
    std::string OverflowAtItsSize(const Engine::Text& widget, const Localization::Localization& record)
    {
        Engine::Vector2 corners[4];
        widget.rectTransform().GetWorldCorners(corners);
        // World units are window pixels; the canvas is scaled into the window.
        Engine::Vector2 canvas[4];
        runtime.canvas().rectTransform().GetWorldCorners(canvas);
        // Brings the widget's rectangle back to canvas units, the ones font sizes are given in.
        // With a canvas drawn at twice the reference width the scale is 2, and a widget 300 pixels
        // wide counts as 150.
        const float scale = (canvas[2].x - canvas[0].x) / Engine::Runtime::kReferenceWidth;
        const float width = (corners[2].x - corners[0].x) / scale;
        const float height = (corners[2].y - corners[0].y) / scale;
        // The record's own font, size and spacing win over the widget's. An empty font, a size of
        // 0 or a spacing not above 0 means that the widget's value is used.
        const std::string font = record.font.empty() ? widget.font() : record.font;
        const int size =
            static_cast<int>(std::lround(record.fontSize != 0 ? record.fontSize : widget.fontSize()));
        const float spacing = record.lineSpacing > 0.0f ? record.lineSpacing : widget.lineSpacing();
        // Upper case is applied before measuring, since capitals usually take more width and can
        // change where lines wrap.
        const std::string text = record.isUpper ? Localization::TextCase::Upper(record.value) : record.value;
        const Platform::SdlTextCache::Block* block = texts->Get(font, size, width, text, 1);
        // Returning here for an empty block also keeps the unsigned lines.size() - 1 below from
        // wrapping around.
        if (block == nullptr || block->lines.empty())
        {
            return "cannot be laid out in " + font;
        }
        int widest = 0;
        for (const auto& line : block->lines)
        {
            widest = std::max(widest, line.width);
        }
        // Spacing applies between lines, and the last line adds its full font height. Three lines
        // with a skip of 20, a spacing of 1.5 and a font height of 24 take 20 * 1.5 * 2 + 24 = 84.
        const float tall =
            static_cast<float>(block->lineSkip) * spacing * static_cast<float>(block->lines.size() - 1) +
            static_cast<float>(block->fontHeight);
        // Half a unit of slack absorbs rounding from the division by the scale: in a box 200 wide,
        // a line of 200 passes and one of 201 fails.
        if (static_cast<float>(widest) > width + 0.5f || tall > height + 0.5f)
        {
            // The needed height is rounded up and the box cut down, so a near miss of 50.6 in 50
            // reads as 51 in 50.
            return "\"" + text + "\" at " + std::to_string(size) + " px takes " + std::to_string(widest) +
                   " x " + std::to_string(static_cast<int>(std::ceil(tall))) + " in " +
                   std::to_string(static_cast<int>(width)) + " x " +
                   std::to_string(static_cast<int>(height)) + " (" + std::to_string(block->lines.size()) +
                   " lines)";
        }
        return "";
    }

    // Gives the first record with the key, or null. The pointer leads into the config's own list
    // and is good only while that list is unchanged.
    static const Localization::Localization* Find(const LocalizationConfig& config, const std::string& key)
    {
        const auto found = std::find_if(config.localizations.begin(), config.localizations.end(),
                                        [&](const Localization::Localization& r) { return r.key == key; });
        return found != config.localizations.end() ? &*found : nullptr;
    }

    // Declared before the surface, renderer and cache, so it is destroyed after them.
    Platform::SdlApp app{Platform::SdlApp::Mode::Headless};
    Platform::SurfacePtr surface;
    Platform::RendererPtr renderer;
    std::unique_ptr<Platform::SdlTextCache> texts;
    Localization::LocalizationConfigLoader::Result languages;
    // Null until BuildScreens meets a GameView; the test asserts it before use.
    const Engine::Text* tutorialText = nullptr;
    const Engine::Text* goalText = nullptr;
};

} // namespace

TEST_F(LocalizedTextsFitTest, EveryLanguageHasEveryKeyOfTheDefaultOneWithAText)
{
    std::set<std::string> keys;
    for (const auto& record : languages.defaultConfig.localizations)
    {
        // insert reports false for a key already in the set, which is how a repeated key is
        // caught.
        EXPECT_TRUE(keys.insert(record.key).second) << "English repeats " << record.key;
    }
    for (const LocalizationConfig& config : languages.configs)
    {
        // Keys are compared both ways: this loop catches those the default language lacks, and the
        // next one those this language lacks.
        std::set<std::string> own;
        for (const auto& record : config.localizations)
        {
            EXPECT_FALSE(record.value.empty()) << config.language << ": " << record.key;
            EXPECT_TRUE(keys.contains(record.key))
                << config.language << " has a key English lacks: " << record.key;
            own.insert(record.key);
        }
        for (const std::string& key : keys)
        {
            EXPECT_TRUE(own.contains(key)) << config.language << " lacks " << key;
        }
    }
}

TEST_F(LocalizedTextsFitTest, EveryTextOfEveryScreenFitsItsWidgetInEveryLanguage)
{
    std::map<std::string, std::vector<Box>> boxes = BuildScreens();
    ASSERT_NE(tutorialText, nullptr);
    ASSERT_NE(goalText, nullptr);
    // The tutorial's instruction is looked up by its step's key, with or without a colour.
    for (const auto& record : languages.defaultConfig.localizations)
    {
        // These keys are chosen while the game runs, so their widget is added by hand to the boxes
        // collected from localizers.
        if (record.key.starts_with("tutorial_"))
        {
            boxes[record.key].push_back({tutorialText, "GameView/TutorialPanel/TutorialText"});
        }
        // A goal's sentence, with its places still open: a filled one is about as long.
        if (record.key == "goal_moves" || record.key == "goal_time" || record.key == "goal_colors")
        {
            boxes[record.key].push_back({goalText, "GoalCardPopUp/Panel/Goal"});
        }
    }
    // Guards against an empty pass: with no boxes collected, the loops below would check nothing
    // and succeed.
    ASSERT_GT(boxes.size(), 30u) << "the screens' texts were not found";
    for (const auto& [key, widgets] : boxes)
    {
        for (const LocalizationConfig& config : languages.configs)
        {
            const Localization::Localization* record = Find(config, key);
            if (record == nullptr || record->value.empty())
            {
                // Does not end the test, so the remaining languages and keys are still reported.
                // widgets[0] exists because every entry was made by a push_back.
                ADD_FAILURE() << config.language << " has no text for " << key << " (" << widgets[0].where
                              << ")";
                continue;
            }
            for (const Box& box : widgets)
            {
                const std::string overflow = Overflow(*box.widget, *record);
                // Comparing with an empty string makes a failure print the overflow text with its
                // sizes.
                EXPECT_EQ(overflow, "") << config.language << " " << key << " in " << box.where;
            }
        }
    }
}
