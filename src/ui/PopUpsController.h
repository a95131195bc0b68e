#pragma once

#include "ui/PresentController.h"

namespace UISystem
{

/** The stack of popups; a distinct type so the two stacks cannot be mixed up. */
class PopUpsController final : public PresentController
{
public:
    using PresentController::PresentController;
};

} // namespace UISystem
