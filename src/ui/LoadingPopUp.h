#pragma once

#include "ui/BasePresenter.h"

namespace UISystem
{

/** Shown while a rewarded video is fetched: its sign turns clockwise once every 3 s while it is shown. */
class LoadingPopUp final : public BasePresenter
{
public:
    using BasePresenter::BasePresenter;

    /** the turning loading sign */
    Engine::RectTransform* indicator = nullptr;

    /** the sign starts again from 0 degrees and turns without end */
    void OnEnable() override;
    /** the sign stops turning */
    void OnDisable() override;
};

} // namespace UISystem
