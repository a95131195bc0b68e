#pragma once
#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Gameplay
{

/** Hears the pointer on a ball and turns enter, press, click, drag start and select into one notification. */
class InteractiveBall final : public Engine::Component,
                              public Engine::IPointerEnterHandler,
                              public Engine::IPointerDownHandler,
                              public Engine::IPointerClickHandler,
                              public Engine::IBeginDragHandler,
                              public Engine::ISelectHandler
{
public:
    using Component::Component;

    /** raised once per pointer event on the ball */
    Engine::Event<> OnInteract;

    /** each raises OnInteract once, when someone listens */
    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;
    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnSelect(const Engine::PointerEventData& data) override;

private:
    void Interact();
};

} // namespace Gameplay
