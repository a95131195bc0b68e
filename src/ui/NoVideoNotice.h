#pragma once
// A short notice that no rewarded video could be had: it fades in over the board, stays a few seconds and
// fades out. It never takes a touch, so the player can open the rewards and try again at once.
//
//   auto& notice = UISystem::NoVideoNotice::Build(uiRoot);   // hidden until shown
//   notice.Show();                                           // again while shown: the full time from now

#include "engine/scene/Component.h"

namespace Engine
{
class Image;
class Text;
} // namespace Engine

namespace UISystem
{

class NoVideoNotice final : public Engine::Component
{
public:
    static constexpr float kFadeTime = 0.25f;
    static constexpr float kShownTime = 3.0f;
    /** the pill's resting alpha */
    static constexpr float kBackgroundAlpha = 0.88f;
    static constexpr const char* kTextKey = "no_video_notice";

    struct Parts
    {
        Engine::Image& background;
        Engine::Text& label;
    };

    NoVideoNotice(Engine::GameObject& gameObject, Parts parts);

    /** the pill with its localized label, centred on parent, hidden */
    static NoVideoNotice& Build(Engine::GameObject& parent);

    /** fades in, stays kShownTime seconds and fades out; a second call restarts the time */
    void Show();
    /** hides it at once */
    void Hide();
    /** true from Show until it has faded out */
    bool isShown() const { return _shown; }
    Engine::Text& label() const { return _label; }

private:
    void FadeTo(float fraction, float duration);

    Engine::Image& _background;
    Engine::Text& _label;
    bool _shown = false;
};

} // namespace UISystem
