#pragma once
// Boolean parameters by id and the lengths of named clips. The front end decides what a
// parameter means on screen (a pulsing button, a level-complete burst); game code sets them
// and reads clip lengths to time its steps.
//
//   static const int armed = Engine::Animator::StringToHash("IsArmed");
//   animator.SetBool(armed, true);
//   float length = animator.GetClipLength("LevelComplete");

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine
{

class Animator final : public Component
{
public:
    using Component::Component;

    /** the parameter id of a name; the same name gives the same id in every run */
    static int StringToHash(std::string_view name);

    /** sets a parameter; onParameterChanged is raised only when the value it reads changes */
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    /** a parameter's value; false for one never set */
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    /** the clip's length in seconds; 0 for an unknown clip */
    float GetClipLength(std::string_view clip) const;
    /** records a clip's length; an existing length is replaced */
    void SetClipLength(std::string clip, float seconds);

    /** restarts a clip: its time since start goes back to 0 */
    void Play(std::string clip);
    const std::string& currentClip() const { return _currentClip; }
    /** game time at which the current clip was started */
    double clipStartTime() const { return _clipStartTime; }

    /** raised when a parameter changes: id and new value */
    Event<int, bool> onParameterChanged;

private:
    std::unordered_map<int, bool> _bools;
    std::unordered_map<std::string, float> _clipLengths;
    std::string _currentClip;
    double _clipStartTime = 0.0;
};

} // namespace Engine
