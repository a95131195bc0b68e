/*
 * Keeps the loading sign spinning for as long as the popup is enabled, with one endless tween
 * bound to the sign's object.
 */
#include "ui/LoadingPopUp.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace UISystem
{

LoadingPopUp::LoadingPopUp(Engine::GameObject& gameObject, Engine::RectTransform& indicator)
    : BasePresenter(gameObject), _indicator(indicator)
{
}

void LoadingPopUp::OnEnable()
{
    Engine::TweenManager& tweens = runtime().tweens();
    // Without this a second enable would stack another rotation on the running one.
    tweens.Kill(_indicator.gameObject());
    _indicator.SetLocalRotation(0.0f);
    tweens.Rotate(_indicator, -360.0f, 3.0f, Engine::RotateMode::FastBeyond360)
        .SetLoops(-1, Engine::LoopType::Incremental)
        .SetEase(Engine::Ease::Linear);
}

void LoadingPopUp::OnDisable()
{
    runtime().tweens().Kill(_indicator.gameObject());
}

} // namespace UISystem
