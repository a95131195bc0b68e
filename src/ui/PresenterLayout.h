#pragma once
// Builds the pieces every presenter template shares: a root covering its holder, a dimming
// background that takes every touch, a content rectangle fitted into the safe area, a panel
// that slides, texts, icons and buttons. Sizes and positions are canvas units (1080 x 1920),
// positions relative to the parent's centre.
//
//   auto& root = PresenterLayout::Root(runtime, holder, "LevelLosePopUp");
//   auto& background = PresenterLayout::Background(root, 0.7f);
//   auto& content = PresenterLayout::Content(PresenterLayout::BaseContainer(root));
//   auto& panel = PresenterLayout::Panel(content, {860, 700}, {0, 0});

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <string>

namespace Engine
{
class Button;
class GameObject;
class Image;
class RectTransform;
class Runtime;
class Text;
} // namespace Engine

namespace UISystem
{

class PresenterLayout
{
public:
    static constexpr Engine::Color kPanelColor = Engine::Color::Rgb(250, 246, 238);
    static constexpr float kPanelCornerRadius = 64.0f;
    static constexpr Engine::Color kTitleColor = Engine::Color::Rgb(64, 52, 92);
    static constexpr Engine::Color kTextColor = Engine::Color::Rgb(104, 96, 120);
    static constexpr Engine::Color kButtonColor = Engine::Color::Rgb(92, 184, 92);
    static constexpr Engine::Color kGold = Engine::Color::Rgb(255, 196, 40);

    /** the template's root, stretched over the holder, named after the presenter type, inactive */
    static Engine::GameObject& Root(Engine::Runtime& runtime, Engine::GameObject* holder, std::string name);
    /** a black layer over the whole holder with this resting alpha; it takes every touch below it */
    static Engine::Image& Background(Engine::GameObject& root, float alpha);
    /** the rectangle fitted into the safe area, stretched until then */
    static Engine::RectTransform& BaseContainer(Engine::GameObject& root);
    /** the rectangle that slides in and out, covering the base container */
    static Engine::RectTransform& Content(Engine::RectTransform& baseContainer);
    /** an empty child rectangle of this size, centred on position (relative to the parent's centre) */
    static Engine::RectTransform& Box(Engine::RectTransform& parent, std::string name, Engine::Vector2 size,
                                      Engine::Vector2 position);
    /** a rounded panel */
    static Engine::Image& Panel(Engine::RectTransform& parent, Engine::Vector2 size,
                                Engine::Vector2 position);
    /** a centred label that lets touches through */
    static Engine::Text& Label(Engine::RectTransform& parent, std::string name, std::string text,
                               float fontSize, Engine::Color color, Engine::Vector2 size,
                               Engine::Vector2 position);
    /** a sprite picture that lets touches through */
    static Engine::Image& Icon(Engine::RectTransform& parent, std::string name, std::string sprite,
                               Engine::Vector2 size, Engine::Vector2 position,
                               Engine::Color color = Engine::Color::White());
    /** a "button" sprite with an icon on its left and a label */
    static Engine::Button& MakeButton(Engine::RectTransform& parent, std::string name, std::string label,
                                      std::string icon, Engine::Vector2 size, Engine::Vector2 position);
};

} // namespace UISystem
