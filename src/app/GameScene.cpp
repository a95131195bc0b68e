#include "app/GameScene.h"

#include "app/BoardScene.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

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

    BoardScene::Build(runtime, canvas);
}

} // namespace Managers
