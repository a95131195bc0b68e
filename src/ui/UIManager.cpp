#include "ui/UIManager.h"

#include "engine/Runtime.h"

namespace Managers
{

UIManager::~UIManager() = default;

void UIManager::Setup()
{
    _viewController = std::make_unique<UISystem::ViewController>(*this, views, viewsHolder);
    _popUpsController = std::make_unique<UISystem::PopUpsController>(*this, popUps, popUpsHolder);
}

void UIManager::Update()
{
    if (isSetUp() && runtime().input().GetKeyDown(Engine::Key::Escape))
    {
        _popUpsController->CloseLast();
    }
}

} // namespace Managers
