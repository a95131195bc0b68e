#pragma once

#include "ui/BasePresenter.h"

namespace UISystem
{

/** Shown while a rewarded video is fetched: its sign turns clockwise once every 3 s while it is shown. */
class LoadingPopUp final : public BasePresenter
{
public:
    /** indicator: the turning loading sign, a part of the popup's own tree */
    LoadingPopUp(Engine::GameObject& gameObject, Engine::RectTransform& indicator);

    Engine::RectTransform& indicator() const { return _indicator; }

    /** the sign starts again from 0 degrees and turns without end */
    void OnEnable() override;
    /** the sign stops turning */
    void OnDisable() override;

private:
    Engine::RectTransform& _indicator;
};

} // namespace UISystem
