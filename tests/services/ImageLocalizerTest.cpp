/*
 * Checks that a picture gets the sprite listed for the current language when its localizer is
 * added, and keeps it through a later language change. The manager is created first, under the
 * system language set just before it, and the picture follows.
 */
#include "services/ImageLocalizer.h"

#include "engine/ui/Image.h"
#include "services/LocalizationManager.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

class ImageLocalizerTest : public Support::RuntimeFixture
{
};

} // namespace

TEST_F(ImageLocalizerTest, APictureTakesItsLanguagesSpriteOnceAndKeepsIt)
{
    systemServices().language = "Russian";
    const Localization::LocalizationConfig english{"English", {}};
    MakeObject("Localization")
        .AddComponent<Localization::LocalizationManager>(
            english, std::vector<Localization::LocalizationConfig>{english, {"Russian", {}}, {"German", {}}});
    // German stands first and Russian appears twice, so the expected title_ru proves a match by
    // language that stops at the first hit.
    const std::vector<Localization::LocalizedSprite> sprites{
        {"German", "title_de"}, {"Russian", "title_ru"}, {"Russian", "title_ru_old"}};

    Engine::GameObject& object = MakeObject("Title");
    auto& image = object.AddComponent<Engine::Image>();
    image.SetSprite("title_en");
    object.AddComponent<Localization::ImageLocalizer>(sprites);
    EXPECT_EQ(image.sprite(), "title_ru");

    runtime.Pause(true);
    systemServices().language = "German";
    runtime.Pause(false);
    EXPECT_EQ(image.sprite(), "title_ru") << "pictures keep the language they started with";

    auto& french = MakeObject("Other").AddComponent<Engine::Image>();
    french.SetSprite("title_en");
    // The system language is German by now, so a list holding only French has no match.
    french.gameObject().AddComponent<Localization::ImageLocalizer>(
        std::vector<Localization::LocalizedSprite>{{"French", "title_fr"}});
    EXPECT_EQ(french.sprite(), "title_en") << "no sprite for the language: the built-in one stays";
}
