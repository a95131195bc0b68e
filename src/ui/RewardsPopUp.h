#pragma once

#include "base/IInjectable.h"
#include "engine/core/Event.h"
#include "ui/BasePresenter.h"
#include "ui/RewardButton.h"
#include "ui/RewardsPopUpData.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class Button;
class Text;
} // namespace Engine

namespace Services
{
class Injector;
class RewardTimer;
} // namespace Services

namespace UISystem
{

/**
 * The series of rewards, one button each: while the countdown runs every button shows collected and
 * the time left is shown; once it has run out the rewards before CollectableId show collected and
 * only the one at CollectableId can be collected.
 */
class RewardsPopUp final : public BasePresenter, public Services::IInjectable
{
public:
    /** what its template builds */
    struct Parts
    {
        Engine::Text& timerText;
        Engine::Button& closeButton;
        /** one per reward, in series order */
        std::vector<RewardButton> collectButtons;
    };

    static constexpr const char* kNoButtonError =
        "RewardsPopUp: reward {0} is offered but the popup has {1} reward buttons";

    RewardsPopUp(Engine::GameObject& gameObject, Parts parts);
    ~RewardsPopUp() override;

    /** where the countdown is found; without one the buttons stay as they are */
    Services::Injector* injector = nullptr;

    Engine::Text& timerText() const { return _timerText; }
    Engine::Button& closeButton() const { return _closeButton; }
    const std::vector<RewardButton>& collectButtons() const { return _collectButtons; }

    /** binds the close button and the collect buttons once the template is built */
    void Awake() override;
    /** finds the countdown, takes a RewardsPopUpData, shows the state of the series and opens */
    void Show(const CustomPresenterData* data, std::function<void()> onOpened) override;
    /** slides out, then stops hearing the countdown */
    void Close(std::function<void()> onClosed) override;
    /** fetches the countdown from the registry and hears it; nothing without a registry */
    void Inject() override;
    /** a hidden popup leaves no button pulsing */
    void OnDisable() override;

    /** the record shown last */
    const RewardsPopUpData& data() const { return _data; }
    /** what a press on collect button i does: the collectable one closes and collects, others alert */
    void Collect(std::int32_t index);

private:
    void OnTimerStart();
    void OnTimerComplete();
    void UpdateTimer(double seconds);
    void Unsubscribe();

    Engine::Text& _timerText;
    Engine::Button& _closeButton;
    std::vector<RewardButton> _collectButtons;
    RewardsPopUpData _data;
    Services::RewardTimer* _rewardTimer = nullptr;
    Engine::ScopedConnection _onStart;
    Engine::ScopedConnection _onComplete;
    Engine::ScopedConnection _onUpdate;
};

} // namespace UISystem
