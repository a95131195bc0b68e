#pragma once
#include "board/BallData.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tweens/Tween.h"

namespace Engine
{
class Image;
class RectTransform;
} // namespace Engine

namespace Managers
{
class PoolManager;
}

namespace Gameplay
{

class InteractiveBall;

/** One ball on the board: its record, its look, its two overlays and the player's touch. */
class BallController final : public Engine::Component
{
public:
    /** the peak scale and the time up (and again down) of the pop a ball gives when it joins a selection */
    static constexpr float kPopScale = 1.15f;
    static constexpr float kPopDuration = 0.08f;

    /** the ball's picture, the overlays shown while it can and cannot be chained, its selection ring and the
        shape of its colour */
    BallController(Engine::GameObject& gameObject, Engine::Image& ballImage,
                   Engine::GameObject& inactiveOverlay, Engine::GameObject& nonInactiveOverlay,
                   Engine::Image& glow, Engine::Image& symbol);

    /** raised with this ball when the player's pointer interacts with it */
    Engine::Event<BallController*> OnInteraction;

    /** finds the pointer receiver on the same object */
    void Awake() override;
    /** listens to the pointer again (a special ball is heard again after a trip through the pool) */
    void OnEnable() override;
    /** stops hearing the pointer */
    void OnDisable() override;

    /** the ball's own rectangle */
    Engine::RectTransform& Rect() const;
    /** the pointer receiver on the same object; null when the template has none */
    Gameplay::InteractiveBall* InteractiveBall() const { return _interactiveBall; }
    void SetInteractiveBall(Gameplay::InteractiveBall* interactiveBall)
    {
        _interactiveBall = interactiveBall;
    }
    /** a copy of the current record */
    Model::BallData BallData() const { return _ballData; }
    void SetBallData(const Model::BallData& ballData) { _ballData = ballData; }

    /** raises OnInteraction with this ball when someone listens */
    void OnInteract();
    /** stores the record and shows its picture, tint and shape; a special ball stops hearing the pointer */
    void Setup(const Model::BallData& ballData);
    /** shows or hides the shape of the ball's colour; a special ball has none */
    void SetSymbolShown(bool shown);
    /** true while the shape is on screen */
    bool IsSymbolShown() const;
    /** shows the "active" overlay for true and the other one for false; a ball marked not active is
        dimmed and the board ignores its touches */
    void SetBallActive(bool isActive);
    /** false from SetBallActive(false) until SetBallActive(true); a new ball is active */
    bool IsBallActive() const { return _isBallActive; }
    /** a ball the level placed: it keeps its cell when the board reshuffles; leaving the board ends it */
    void SetFixed(bool isFixed) { _isFixed = isFixed; }
    bool IsFixed() const { return _isFixed; }
    /** shows the selection glow in the line colour and pops the ball; again while shown does nothing */
    void SetHighlighted(bool isHighlighted);
    bool IsHighlighted() const { return _isHighlighted; }
    /** scales up to peak over duration and back to 1 over the same time, replacing a pulse or pop still
        running */
    void Pulse(float peak, float duration);
    /** back to the pool and deactivated, without glow and at its normal scale */
    void Consume(Managers::PoolManager& poolManager);

private:
    void Listen();
    void StopListening();
    void StopPulse();
    void ShowSymbol();

    Engine::Image& m_BallImage;
    Engine::RectTransform* m_RectTransform = nullptr;
    Engine::GameObject& m_InactiveOverlay;
    Engine::GameObject& m_NonInactiveOverlay;
    Engine::Image& m_Glow;
    Engine::Image& m_Symbol;
    Gameplay::InteractiveBall* _interactiveBall = nullptr;
    Model::BallData _ballData;
    Engine::Connection _interactConnection; // set while the ball hears the pointer
    Engine::TweenHandle _pulse;             // the step of a pulse or pop that runs now
    bool _isHighlighted = false;
    bool _isBallActive = true;
    bool _symbolShown = false;
    bool _isFixed = false;
};

} // namespace Gameplay
