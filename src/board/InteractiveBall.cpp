/*
 * Forwards five pointer callbacks to one event without arguments, so a listener cannot tell the
 * gestures apart and must cope with several calls for one touch, such as press and then click.
 */
#include "board/InteractiveBall.h"

namespace Gameplay
{

void InteractiveBall::OnPointerEnter(const Engine::PointerEventData& /*data*/)
{
    Interact();
}

void InteractiveBall::OnPointerDown(const Engine::PointerEventData& /*data*/)
{
    Interact();
}

void InteractiveBall::OnPointerClick(const Engine::PointerEventData& /*data*/)
{
    Interact();
}

void InteractiveBall::OnBeginDrag(const Engine::PointerEventData& /*data*/)
{
    Interact();
}

void InteractiveBall::OnSelect(const Engine::PointerEventData& /*data*/)
{
    Interact();
}

void InteractiveBall::Interact()
{
    if (OnInteract.HasSubscribers())
    {
        OnInteract.Raise();
    }
}

} // namespace Gameplay
