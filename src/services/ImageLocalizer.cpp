/*
 * Picks a sprite by walking the given list in order, so the first entry for the current language
 * wins over later duplicates.
 */
#include "services/ImageLocalizer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "services/LocalizationManager.h"

namespace Localization
{

ImageLocalizer::ImageLocalizer(Engine::GameObject& gameObject, std::vector<LocalizedSprite> sprites,
                               Engine::Image* image)
    : Component(gameObject), m_Image(image), m_LocalizedSprites(std::move(sprites))
{
}

void ImageLocalizer::Awake()
{
    if (m_Image == nullptr)
    {
        m_Image = gameObject().GetComponent<Engine::Image>();
    }
    // Read once, so the manager must exist before this object wakes; without it or a widget the
    // picture is left alone.
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (manager == nullptr || m_Image == nullptr)
    {
        return;
    }
    for (const LocalizedSprite& entry : m_LocalizedSprites)
    {
        if (entry.language == manager->CurrentLanguage())
        {
            m_Image->SetSprite(entry.sprite);
            return;
        }
    }
}

} // namespace Localization
