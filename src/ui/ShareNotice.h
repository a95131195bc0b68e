#pragma once
// A short toast that confirms a share: it fades in, stays a moment and fades out. It never takes a
// touch, so whatever lies under it stays playable.
//
//   notice.Show();   // again while shown: it stays for the full time from now

#include "engine/scene/Component.h"

namespace Engine
{
class Graphic;
}

namespace UISystem
{

class ShareNotice final : public Engine::Component
{
public:
    static constexpr float kFadeTime = 0.15f;
    static constexpr float kShownTime = 1.5f;

    using Component::Component;

    // Set when the screen is built: the pill and its label, both faded together.
    Engine::Graphic* background = nullptr;
    Engine::Graphic* label = nullptr;
    /** the pill's resting alpha */
    float backgroundAlpha = 0.85f;

    /** shows the notice for kShownTime seconds, then hides it; a second call restarts the time */
    void Show();
    /** hides it at once */
    void Hide();
    /** true from Show until it has faded out */
    bool isShown() const { return _shown; }

private:
    void FadeTo(float fraction, float duration);

    bool _shown = false;
};

} // namespace UISystem
