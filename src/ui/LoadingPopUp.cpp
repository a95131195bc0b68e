#include "ui/LoadingPopUp.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace UISystem
{

void LoadingPopUp::OnEnable()
{
    if (indicator == nullptr)
    {
        return;
    }
    Engine::TweenManager& tweens = runtime().tweens();
    tweens.Kill(indicator->gameObject());
    indicator->SetLocalRotation(0.0f);
    tweens.Rotate(*indicator, -360.0f, 3.0f, Engine::RotateMode::FastBeyond360)
        .SetLoops(-1, Engine::LoopType::Incremental)
        .SetEase(Engine::Ease::Linear);
}

void LoadingPopUp::OnDisable()
{
    if (indicator != nullptr)
    {
        runtime().tweens().Kill(indicator->gameObject());
    }
}

} // namespace UISystem
