#include "ui/PresentController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "ui/BasePresenter.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace UISystem
{

PresentController::PresentController(Managers::UIManager& manager, std::vector<Engine::Prefab> presenters,
                                     Engine::RectTransform& presenterHolder)
    : _presenters(std::move(presenters)), _presenterHolder(presenterHolder), _uiManager(manager)
{
}

BasePresenter* PresentController::FirstOf(const std::vector<BasePresenter*>& list, std::string_view typeName)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const BasePresenter* p) { return p->TypeName() == typeName; });
    return found != list.end() ? *found : nullptr;
}

BasePresenter* PresentController::Show(std::string_view typeName, DataPtr data, Callback onShow,
                                       bool closePrevious)
{
    if (closePrevious && !_opened.empty() && _opened.back()->TypeName() != typeName)
    {
        CloseLast();
    }
    if (_presenters.empty())
    {
        return nullptr;
    }
    if (IsOpened(typeName))
    {
        BasePresenter* presenter = FirstOf(_opened, typeName);
        // Closes and comes back with the new record; it keeps its place among the open ones. The
        // callback dies with the presenter's tweens if the presenter is destroyed first.
        presenter->Close([this, presenter, data = std::move(data), onShow = std::move(onShow)]() mutable
                         { Present(*presenter, data, std::move(onShow)); });
        return presenter;
    }
    if (BasePresenter* presenter = FirstOf(_closed, typeName))
    {
        if (presenter->animation.IsAnimating())
        {
            // A close still under way would hide the presenter after it is shown again: end it
            // now (its callbacks run), then look again, since they may have changed the stacks.
            presenter->FinishAnimation();
            if (!presenter->animation.IsAnimating())
            {
                return Show(typeName, std::move(data), std::move(onShow), false);
            }
        }
        std::erase(_closed, presenter);
        _opened.push_back(presenter);
        Present(*presenter, data, std::move(onShow));
        return presenter;
    }
    BasePresenter* presenter = Instantiate(typeName);
    if (presenter == nullptr)
    {
        return nullptr;
    }
    _opened.push_back(presenter);
    Present(*presenter, data, std::move(onShow));
    return presenter;
}

BasePresenter* PresentController::Instantiate(std::string_view typeName)
{
    const auto prefab =
        std::find_if(_presenters.begin(), _presenters.end(),
                     [&](const Engine::Prefab& p) { return p.IsSet() && p.name() == typeName; });
    if (prefab == _presenters.end())
    {
        Engine::Log::Error("Show :: {0}  Not found!", typeName);
        return nullptr;
    }
    Engine::GameObject& copy = prefab->Instantiate(_uiManager.runtime(), &_presenterHolder.gameObject());
    for (BasePresenter* presenter : copy.GetComponents<BasePresenter>())
    {
        if (presenter->TypeName() == typeName)
        {
            return presenter;
        }
    }
    // A template that builds something else is a fault in the template list.
    Engine::Log::Error("Show :: {0}  Not found!", typeName);
    copy.Destroy();
    return nullptr;
}

void PresentController::Present(BasePresenter& presenter, const DataPtr& data, Callback onShow)
{
    presenter.Setup(*this);
    presenter.Show(data.get(), std::move(onShow));
    presenter.gameObject().SetAsLastSibling();
}

void PresentController::Close(std::string_view typeName, Callback onClose)
{
    if (_opened.empty())
    {
        return;
    }
    BasePresenter* presenter = FirstOf(_opened, typeName);
    if (presenter == nullptr || !IsOpened(typeName))
    {
        Engine::Log::Error("Close :: {0}  Not found!", typeName);
        return;
    }
    std::erase(_opened, presenter);
    _closed.push_back(presenter);
    presenter->Close(std::move(onClose));
}

void PresentController::Delete(std::string_view typeName)
{
    if (BasePresenter* presenter = FirstOf(_opened, typeName))
    {
        std::erase(_opened, presenter);
        presenter->Close({});
        presenter->gameObject().Destroy();
        return;
    }
    if (BasePresenter* presenter = FirstOf(_closed, typeName))
    {
        std::erase(_closed, presenter);
        presenter->gameObject().Destroy();
        return;
    }
    Engine::Log::Error("Close :: {0}  Not found!", typeName);
}

bool PresentController::IsOpened(std::string_view typeName) const
{
    const BasePresenter* presenter = FirstOf(_opened, typeName);
    return presenter != nullptr && presenter->gameObject().activeInHierarchy();
}

void PresentController::CloseLast(Callback onClose)
{
    if (_opened.empty() || !_opened.back()->gameObject().activeInHierarchy())
    {
        return;
    }
    BasePresenter* presenter = _opened.back();
    presenter->Close(std::move(onClose));
    // An unanimated close has already run onClose, which may have moved or deleted the presenter.
    if (std::find(_opened.begin(), _opened.end(), presenter) != _opened.end())
    {
        std::erase(_opened, presenter);
        _closed.push_back(presenter);
    }
}

std::vector<std::string> PresentController::OpenedTypeNames() const
{
    std::vector<std::string> names;
    for (const BasePresenter* presenter : _opened)
    {
        if (presenter->gameObject().activeInHierarchy())
        {
            names.push_back(presenter->TypeName());
        }
    }
    return names;
}

} // namespace UISystem
