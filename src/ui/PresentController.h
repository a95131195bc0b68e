#pragma once
// One stack of presenters (views or popups): shows them by type, reusing an open or closed
// instance before making a new one from its template, and closes them so they can be reused.
//
//   auto data = std::make_shared<UISystem::LevelLosePopUpData>();
//   data->onFadeIn = [&] { gameplay.CreatGame(); };
//   auto* popUp = popUps.Show<UISystem::LevelLosePopUp>(data, {}, true);   // null when no template
//   popUps.Close<UISystem::LevelLosePopUp>();
//
// A template's name is the type name of the presenter it builds ("LevelLosePopUp"). The
// instances are scene objects under the holder; the stack only refers to them.

#include "base/Injector.h"
#include "engine/scene/Prefab.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine
{
class RectTransform;
} // namespace Engine

namespace Managers
{
class UIManager;
} // namespace Managers

namespace UISystem
{

class BasePresenter;
class CustomPresenterData;

class PresentController
{
public:
    using Callback = std::function<void()>;
    using DataPtr = std::shared_ptr<const CustomPresenterData>;

    /** the presenters are made under presenterHolder, each one drawn above those made before it */
    PresentController(Managers::UIManager& manager, std::vector<Engine::Prefab> presenters,
                      Engine::RectTransform& presenterHolder);
    virtual ~PresentController() = default;
    PresentController(const PresentController&) = delete;
    PresentController& operator=(const PresentController&) = delete;

    /** shows T (an open one closes and reopens with the new record); null, without a call, when none can be
     * made */
    template <typename T> T* Show(DataPtr data = nullptr, Callback onShow = {}, bool closePrevious = false)
    {
        return dynamic_cast<T*>(Show(NameOf<T>(), std::move(data), std::move(onShow), closePrevious));
    }
    /** closes the oldest open T; when none is open it logs an error and onClose is not called */
    template <typename T> void Close(Callback onClose = {}) { Close(NameOf<T>(), std::move(onClose)); }
    /** destroys the open T (or else the closed one); logs an error when there is none */
    template <typename T> void Delete() { Delete(NameOf<T>()); }
    /** true when the oldest T among the open ones is active in the scene */
    template <typename T> bool IsOpened() const { return IsOpened(NameOf<T>()); }

    /** the same operations by presenter type name */
    BasePresenter* Show(std::string_view typeName, DataPtr data, Callback onShow, bool closePrevious);
    void Close(std::string_view typeName, Callback onClose);
    void Delete(std::string_view typeName);
    bool IsOpened(std::string_view typeName) const;

    /** closes the last opened presenter; nothing (no callback) when none is open or it is hidden */
    void CloseLast(Callback onClose = {});

    /** the open instances, oldest first */
    const std::vector<BasePresenter*>& opened() const { return _opened; }
    /** the closed instances kept for reuse */
    const std::vector<BasePresenter*>& closed() const { return _closed; }
    /** type names of the open instances that are shown, oldest first */
    std::vector<std::string> OpenedTypeNames() const;
    const std::vector<Engine::Prefab>& presenters() const { return _presenters; }
    Managers::UIManager& uiManager() const { return _uiManager; }

    template <typename T> static std::string NameOf() { return Services::Injector::ShortTypeName(typeid(T)); }

private:
    static BasePresenter* FirstOf(const std::vector<BasePresenter*>& list, std::string_view typeName);
    BasePresenter* Instantiate(std::string_view typeName);
    void Present(BasePresenter& presenter, const DataPtr& data, Callback onShow);

    std::vector<Engine::Prefab> _presenters;
    Engine::RectTransform& _presenterHolder;
    std::vector<BasePresenter*> _opened;
    std::vector<BasePresenter*> _closed;
    Managers::UIManager& _uiManager;
};

} // namespace UISystem
