#include "app/DiagnosticsOverlay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/CustomDebugManager.h"
#include "services/TextLocalizer.h"

namespace Managers
{

namespace
{

constexpr Engine::Vector2 kPanelSize{1000.0f, 1000.0f};
// Over the middle of the board, clear of a phone's notch and home bar.
constexpr Engine::Vector2 kPanelPosition{0.0f, 20.0f};

Engine::RectTransform& Child(Engine::GameObject& parent, const char* name, Engine::Vector2 size,
                             Engine::Vector2 position)
{
    Engine::GameObject& object = Engine::GameObject::Create(parent.runtime(), name, &parent);
    object.rectTransform().SetCentered(size);
    object.rectTransform().SetAnchoredPosition(position);
    return object.rectTransform();
}

Engine::Text& Label(Engine::RectTransform& rect, const char* font, float size, Engine::Color color,
                    Engine::TextAlignment alignment)
{
    auto& text = rect.gameObject().AddComponent<Engine::Text>();
    text.SetFont(font);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    return text;
}

} // namespace

Services::CustomDebugManager& DiagnosticsOverlay::Build(Engine::GameObject& parent)
{
    Engine::GameObject& overlay = Engine::GameObject::Create(parent.runtime(), "Diagnostics", &parent);
    overlay.rectTransform().Stretch();
    auto& debug = overlay.AddComponent<Services::CustomDebugManager>();

    Engine::RectTransform& panel = Child(overlay, "DiagnosticsPanel", kPanelSize, kPanelPosition);
    auto& plate = panel.gameObject().AddComponent<Engine::Image>();
    plate.SetColor(Engine::Color::Rgb(12, 10, 24, 230));
    plate.SetCornerRadius(32.0f);
    plate.SetRaycastTarget(false);
    Engine::Text& title =
        Label(Child(panel.gameObject(), "Title", {940.0f, 60.0f}, {0.0f, 455.0f}), "DejaVuSans-Bold", 36.0f,
              Engine::Color::Rgb(255, 196, 40), Engine::TextAlignment::Left);
    Localization::TextLocalizer::Attach(title, "diagnostics_title");
    // Read on a phone held at arm's length and in a small window: no smaller than the strip's captions.
    // The lines hang from under the title, so a short log leaves no gap between the two.
    Engine::Text& lines =
        Label(Child(panel.gameObject(), "Text", {940.0f, 880.0f}, {0.0f, -35.0f}), "DejaVuSans", 32.0f,
              Engine::Color::Rgb(214, 240, 214), Engine::TextAlignment::TopLeft);

    panel.gameObject().SetActive(false);
    debug.SetWidgets(&panel.gameObject(), &lines);
    return debug;
}

} // namespace Managers
