/*
 * Writes the error line for Checked, which also counts a null record as wrong.
 */
#include "ui/AbstractGameInfoPanel.h"

#include "engine/core/Log.h"

namespace UISystem
{

void AbstractGameInfoPanel::LogWrongData()
{
    Engine::Log::Error(kWrongDataError);
}

} // namespace UISystem
