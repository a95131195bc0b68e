#include "ui/PresenterLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UISystem
{

Engine::RectTransform& PresenterLayout::Box(Engine::RectTransform& parent, std::string name,
                                            Engine::Vector2 size, Engine::Vector2 position)
{
    Engine::GameObject& object =
        Engine::GameObject::Create(parent.runtime(), std::move(name), &parent.gameObject());
    Engine::RectTransform& rect = object.rectTransform();
    rect.SetCentered(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::GameObject& PresenterLayout::Root(Engine::Runtime& runtime, Engine::GameObject* holder,
                                          std::string name)
{
    Engine::GameObject& root = Engine::GameObject::Create(runtime, std::move(name), holder);
    root.rectTransform().Stretch();
    // Built hidden: the first Show activates it, once every field is set.
    root.SetActive(false);
    return root;
}

Engine::Image& PresenterLayout::Background(Engine::GameObject& root, float alpha)
{
    Engine::GameObject& object = Engine::GameObject::Create(root.runtime(), "Background", &root);
    object.rectTransform().Stretch();
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(Engine::Color::Black().WithAlpha(alpha));
    image.SetRaycastTarget(true);
    return image;
}

Engine::RectTransform& PresenterLayout::BaseContainer(Engine::GameObject& root)
{
    Engine::GameObject& object = Engine::GameObject::Create(root.runtime(), "BaseContainer", &root);
    object.rectTransform().Stretch();
    return object.rectTransform();
}

Engine::RectTransform& PresenterLayout::Content(Engine::RectTransform& baseContainer)
{
    Engine::GameObject& object =
        Engine::GameObject::Create(baseContainer.runtime(), "Content", &baseContainer.gameObject());
    object.rectTransform().Stretch();
    return object.rectTransform();
}

Engine::Image& PresenterLayout::Panel(Engine::RectTransform& parent, Engine::Vector2 size,
                                      Engine::Vector2 position)
{
    auto& image = Box(parent, "Panel", size, position).gameObject().AddComponent<Engine::Image>();
    // Drawn as a rounded rectangle, not a stretched sprite, so its edges stay crisp at any size.
    image.SetCornerRadius(kPanelCornerRadius);
    image.SetColor(kPanelColor);
    return image;
}

Engine::Text& PresenterLayout::Label(Engine::RectTransform& parent, std::string name, std::string text,
                                     float fontSize, Engine::Color color, Engine::Vector2 size,
                                     Engine::Vector2 position)
{
    auto& label = Box(parent, std::move(name), size, position).gameObject().AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(Engine::TextAlignment::Center);
    label.SetRaycastTarget(false);
    return label;
}

Engine::Image& PresenterLayout::Icon(Engine::RectTransform& parent, std::string name, std::string sprite,
                                     Engine::Vector2 size, Engine::Vector2 position, Engine::Color color)
{
    auto& image = Box(parent, std::move(name), size, position).gameObject().AddComponent<Engine::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

Engine::Button& PresenterLayout::MakeButton(Engine::RectTransform& parent, std::string name,
                                            std::string label, std::string icon, Engine::Vector2 size,
                                            Engine::Vector2 position)
{
    Engine::RectTransform& rect = Box(parent, std::move(name), size, position);
    auto& image = rect.gameObject().AddComponent<Engine::Image>();
    image.SetSprite("button");
    image.SetColor(kButtonColor);
    image.SetRaycastTarget(true);
    const float iconSize = size.y * 0.6f;
    const float iconX = -size.x * 0.5f + size.y * 0.55f;
    Icon(rect, "Icon", std::move(icon), {iconSize, iconSize}, {iconX, 0.0f});
    Label(rect, "Label", std::move(label), size.y * 0.42f, Engine::Color::White(),
          {size.x - size.y * 1.1f, size.y}, {size.y * 0.4f, 0.0f})
        .SetShadow(true);
    return rect.gameObject().AddComponent<Engine::Button>();
}

} // namespace UISystem
