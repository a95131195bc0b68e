#include "board/BallController.h"

#include "board/InteractiveBall.h"
#include "board/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

namespace Gameplay
{

BallController::BallController(Engine::GameObject& gameObject, Engine::Image* ballImage,
                               Engine::GameObject* inactiveOverlay, Engine::GameObject* nonInactiveOverlay)
    : Component(gameObject), m_BallImage(ballImage), m_RectTransform(&gameObject.rectTransform()),
      m_InactiveOverlay(inactiveOverlay), m_NonInactiveOverlay(nonInactiveOverlay)
{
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
    _ballData = ballData;
    if (m_BallImage != nullptr)
    {
        m_BallImage->SetSprite(_ballData.Sprite());
        m_BallImage->SetColor(_ballData.Color());
    }
    if (_ballData.Type() == Model::BallType::Special)
    {
        StopListening();
    }
}

void BallController::SetBallActive(bool isActive)
{
    if (m_InactiveOverlay != nullptr)
    {
        m_InactiveOverlay->SetActive(isActive);
    }
    if (m_NonInactiveOverlay != nullptr)
    {
        m_NonInactiveOverlay->SetActive(!isActive);
    }
}

void BallController::Consume(Managers::PoolManager& poolManager)
{
    if (auto* pool = poolManager.Ball())
    {
        pool->Consume(this);
    }
    gameObject().SetActive(false);
}

void BallController::Listen()
{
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
