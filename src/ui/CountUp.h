#pragma once
// A number on a text that counts up to a higher value instead of jumping to it, a few steps a second
// and never longer than half a second; a lower value (a new level) shows at once. A count of what is
// left counts down instead, and a higher value shows at once.
//
//   CountUp collected;                 // a panel's member
//   collected.Show(currentTargetText, record.currentTarget);
//   collected.Reset();                 // at a new record: the next value shows at once
//   CountUp left{CountUp::Toward::Lower};

#include <cstdint>
#include <functional>
#include <optional>

namespace Engine
{
class Text;
}

namespace UISystem
{

class CountUp
{
public:
    static constexpr float kStepTime = 0.05f;
    static constexpr float kLongest = 0.5f;

    /** the way the number counts; a change the other way shows at once */
    enum class Toward
    {
        Higher,
        Lower
    };

    explicit CountUp(Toward toward = Toward::Higher) : _toward(toward) {}

    /** called with each number the text takes, the last one included; may be empty */
    std::function<void(std::int32_t)> onShown;

    /** shows the value: at once after Reset or when it does not go the counted way, else counting */
    void Show(Engine::Text& text, std::int32_t value);
    /** the next value shows at once */
    void Reset() { _shown.reset(); }
    /** the number the text shows now; nothing after Reset */
    std::optional<std::int32_t> Shown() const { return _shown; }

private:
    void Write(Engine::Text& text, std::int32_t value);

    Toward _toward;
    std::optional<std::int32_t> _shown;
    std::int32_t _target = 0;
};

} // namespace UISystem
