#include "app/GameScene.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"

namespace Managers
{

void GameScene::Build(Engine::Runtime& runtime)
{
    Engine::GameObject& canvas = runtime.canvas();

    auto& background = Engine::GameObject::Create(runtime, "Background", &canvas);
    background.rectTransform().Stretch();
    auto& backgroundImage = background.AddComponent<Engine::Image>();
    backgroundImage.SetSprite("background");
    backgroundImage.SetRaycastTarget(false);

    auto& title = Engine::GameObject::Create(runtime, "Title", &canvas);
    title.rectTransform().SetCentered({900.0f, 200.0f});
    title.rectTransform().SetAnchoredPosition({0.0f, 650.0f});
    auto& titleText = title.AddComponent<Engine::Text>();
    titleText.SetText("Linkfall");
    titleText.SetFontSize(140.0f);
    titleText.SetShadow(true);

    auto& line = Engine::GameObject::Create(runtime, "Line", &canvas);
    line.rectTransform().Stretch();
    auto& lineRenderer = line.AddComponent<Engine::LineRenderer>();
    lineRenderer.SetColor(Engine::Color::Rgb(255, 214, 90));
    // Points in the canvas's local space: its centre is the origin.
    lineRenderer.SetPoints({{-300.0f, -200.0f}, {0.0f, -200.0f}, {0.0f, 100.0f}, {300.0f, 100.0f}});

    auto& ball = Engine::GameObject::Create(runtime, "Ball", &canvas);
    ball.rectTransform().SetCentered({220.0f, 220.0f});
    ball.rectTransform().SetAnchoredPosition({0.0f, 100.0f});
    auto& ballImage = ball.AddComponent<Engine::Image>();
    ballImage.SetSprite("ball");
    ballImage.SetColor(Engine::Color::Rgb(230, 70, 80));
    ballImage.SetPreserveAspect(true);
}

} // namespace Managers
