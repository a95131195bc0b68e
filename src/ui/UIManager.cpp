#include "ui/UIManager.h"

namespace Managers
{

UIManager::~UIManager() = default;

void UIManager::Setup()
{
    _viewController = std::make_unique<UISystem::ViewController>(*this, views, viewsHolder);
    _popUpsController = std::make_unique<UISystem::PopUpsController>(*this, popUps, popUpsHolder);
}

} // namespace Managers
