#pragma once
// Fits interface rectangles into the part of the screen the system reports as fully visible.
//
//   UISafeAreaFitter::FitInSafeArea(content);                                  // whole safe area
//   UISafeAreaFitter::FitInSafeArea(topBar, FitmentType::Top, 0.0f);           // one anchor only
//   UISafeAreaFitter::MoveInSafeArea(button, FitmentType::Right, 10.0f);       // shifts the position
//
// The screen size and safe area are read in pixels from the rectangle's runtime.

#include "ui/FitmentType.h"

namespace Engine
{
class RectTransform;
} // namespace Engine

namespace UISystem
{

class UISafeAreaFitter
{
public:
    /** sets the anchors to the safe area; a screen without size leaves the rectangle as it is */
    static void FitInSafeArea(Engine::RectTransform& rect);
    /** moves one anchor in by half the unsafe extent less offset; nothing when the safe area fills a
     * direction */
    static void FitInSafeArea(Engine::RectTransform& rect, FitmentType type, float offset);
    /** shifts the anchored position away from one edge; nothing when the safe area fills a direction */
    static void MoveInSafeArea(Engine::RectTransform& rect, FitmentType type, float offset);
};

} // namespace UISystem
