#pragma once

#include "ui/PresentController.h"

namespace UISystem
{

/** The stack of views; a distinct type so the two stacks cannot be mixed up. */
class ViewController final : public PresentController
{
public:
    using PresentController::PresentController;
};

} // namespace UISystem
