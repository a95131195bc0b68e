#pragma once
// Gives a picture that carries words the sprite of the current language when its object wakes; with
// none for that language the built-in sprite stays. It does not follow later changes of language.
//
//   object.AddComponent<Localization::ImageLocalizer>(
//       std::vector<Localization::LocalizedSprite>{{"Russian", "title_ru"}, {"German", "title_de"}});

#include "engine/scene/Component.h"
#include "services/LocalizedSprite.h"

#include <vector>

namespace Engine
{
class Image;
}

namespace Localization
{

class ImageLocalizer final : public Engine::Component
{
public:
    /** image: the widget; null takes the image on the same object */
    ImageLocalizer(Engine::GameObject& gameObject, std::vector<LocalizedSprite> sprites,
                   Engine::Image* image = nullptr);

    void Awake() override;

private:
    Engine::Image* m_Image = nullptr;
    std::vector<LocalizedSprite> m_LocalizedSprites;
};

} // namespace Localization
