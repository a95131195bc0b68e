#pragma once
// Shared waits for routines: one wait object per distinct duration, made on first use.
//
//   Engine::Routine Blink()
//   {
//       co_await Services::Yielders::Get(0.1f);        // the same object for every 0.1 s wait
//       co_await Services::Yielders::EndOfFrame();
//   }
//   StartCoroutine(Services::Yielders::WaitAndDo(0.15f, [this] { CollectSelectedBalls(); })).Detach();

#include "engine/routines/Routine.h"

#include <functional>

namespace Services
{

class Yielders
{
public:
    /** the shared wait of this many seconds of game time; NaN counts as 0 */
    static const Engine::WaitForSeconds& Get(float seconds);
    /** the shared wait for the end of the frame */
    static const Engine::WaitForEndOfFrame& EndOfFrame();
    /** waits delay seconds through Get, then calls onComplete when it is set */
    static Engine::Routine WaitAndDo(float delay, std::function<void()> onComplete);
};

} // namespace Services
