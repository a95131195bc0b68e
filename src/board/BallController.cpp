/*
 * Shows one ball's record on screen and passes the player's touches on as OnInteraction. Awake
 * finds the pointer receiver, OnEnable subscribes to it and OnDisable lets go, so a ball resting
 * in the pool is not heard. Setup applies a record and may be called again whenever the ball moves
 * or changes kind. The glow, the symbol and the scale pulse are separate layers, and Consume
 * resets the glow and the scale before the ball goes back.
 */
#include "board/BallController.h"

#include "board/BallSymbols.h"
#include "board/InteractiveBall.h"
#include "board/PoolManager.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Image.h"

namespace Gameplay
{

// Both start hidden to agree with the initial false of _isHighlighted and _symbolShown.
BallController::BallController(Engine::GameObject& gameObject, Engine::Image& ballImage,
                               Engine::GameObject& inactiveOverlay, Engine::GameObject& nonInactiveOverlay,
                               Engine::Image& glow, Engine::Image& symbol)
    : Component(gameObject), m_BallImage(ballImage), m_RectTransform(&gameObject.rectTransform()),
      m_InactiveOverlay(inactiveOverlay), m_NonInactiveOverlay(nonInactiveOverlay), m_Glow(glow),
      m_Symbol(symbol)
{
    m_Glow.gameObject().SetActive(false);
    m_Symbol.gameObject().SetActive(false);
}

void BallController::Awake()
{
    _interactiveBall = gameObject().GetComponent<Gameplay::InteractiveBall>();
}

void BallController::OnEnable()
{
    Listen();
}

void BallController::OnDisable()
{
    StopListening();
}

Engine::RectTransform& BallController::Rect() const
{
    return *m_RectTransform;
}

void BallController::OnInteract()
{
    if (OnInteraction.HasSubscribers())
    {
        OnInteraction.Raise(this);
    }
}

void BallController::Setup(const Model::BallData& ballData)
{
    // The record is stored first because ShowSymbol reads the kind from it.
    _ballData = ballData;
    m_BallImage.SetSprite(_ballData.Sprite());
    m_BallImage.SetColor(_ballData.Color());
    ShowSymbol();
    // Enabling the object has subscribed the ball already, so a special one must be disconnected
    // here. Setup never subscribes: a ball that stops being special is heard again from its next
    // OnEnable.
    if (_ballData.Type() == Model::BallType::Special)
    {
        StopListening();
    }
}

void BallController::SetSymbolShown(bool shown)
{
    _symbolShown = shown;
    ShowSymbol();
}

bool BallController::IsSymbolShown() const
{
    return m_Symbol.gameObject().activeSelf();
}

void BallController::ShowSymbol()
{
    const std::string_view sprite = BallSymbols::SpriteOf(_ballData.Type());
    // Only the sprite changes per kind, so a ball that moves or changes kind allocates nothing.
    if (m_Symbol.sprite() != sprite)
    {
        m_Symbol.SetSprite(std::string(sprite));
    }
    m_Symbol.gameObject().SetActive(_symbolShown && !sprite.empty());
}

void BallController::SetBallActive(bool isActive)
{
    _isBallActive = isActive;
    m_InactiveOverlay.SetActive(isActive);
    m_NonInactiveOverlay.SetActive(!isActive);
}

void BallController::SetHighlighted(bool isHighlighted)
{
    // Without this check a repeated true would restart the pop.
    if (isHighlighted == _isHighlighted)
    {
        return;
    }
    _isHighlighted = isHighlighted;
    m_Glow.SetColor(_ballData.LineColor());
    m_Glow.gameObject().SetActive(isHighlighted);
    if (isHighlighted)
    {
        Pulse(kPopScale, kPopDuration);
    }
}

// Two tweens in a row, up and then down, with _pulse overwritten by the second handle so that
// StopPulse reaches whichever step is running. A pop takes 0.08 up and 0.08 down, 0.16 in all.
void BallController::Pulse(float peak, float duration)
{
    // One pulse at a time: two scale tweens on one rectangle would fight and could stop off size.
    StopPulse();
    auto& tweens = runtime().tweens();
    _pulse = tweens.Scale(*m_RectTransform, peak, duration)
                 .OnComplete([this, &tweens, duration]
                             { _pulse = tweens.Scale(*m_RectTransform, 1.0f, duration).Handle(); })
                 .Handle();
}

// Leaves the scale alone; Pulse sets a new target right after it and Consume writes 1 itself.
void BallController::StopPulse()
{
    if (_pulse.IsSet())
    {
        runtime().tweens().Kill(_pulse);
        _pulse = {};
    }
}

void BallController::Consume(Managers::PoolManager& poolManager)
{
    // A pooled ball comes back plain, whatever it showed when it left.
    SetHighlighted(false);
    StopPulse();
    _isFixed = false;
    // Comes after StopPulse, as a running tween would overwrite the scale again.
    m_RectTransform->SetLocalScale({1.0f, 1.0f});
    if (auto* pool = poolManager.Ball())
    {
        pool->Consume(this);
    }
    gameObject().SetActive(false);
}

void BallController::Listen()
{
    // The IsConnected test prevents a second subscription, which would raise OnInteraction twice
    // for one touch.
    if (_interactiveBall == nullptr || _interactConnection.IsConnected())
    {
        return;
    }
    _interactConnection = _interactiveBall->OnInteract.Subscribe([this] { OnInteract(); });
}

void BallController::StopListening()
{
    _interactConnection.Disconnect();
}

} // namespace Gameplay
