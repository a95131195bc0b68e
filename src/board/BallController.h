#pragma once
#include "board/BallData.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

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
    /** the overlays may be null (a ball without that look) */
    BallController(Engine::GameObject& gameObject, Engine::Image* ballImage,
                   Engine::GameObject* inactiveOverlay, Engine::GameObject* nonInactiveOverlay);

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
    /** stores the record and shows its picture and tint; a special ball stops hearing the pointer */
    void Setup(const Model::BallData& ballData);
    /** shows the "active" overlay for true and the other one for false; the pointer is not touched */
    void SetBallActive(bool isActive);
    /** back to the pool and deactivated */
    void Consume(Managers::PoolManager& poolManager);

private:
    void Listen();
    void StopListening();

    Engine::Image* m_BallImage = nullptr;
    Engine::RectTransform* m_RectTransform = nullptr;
    Engine::GameObject* m_InactiveOverlay = nullptr;
    Engine::GameObject* m_NonInactiveOverlay = nullptr;
    Gameplay::InteractiveBall* _interactiveBall = nullptr;
    Model::BallData _ballData;
    Engine::Connection _interactConnection; // set while the ball hears the pointer
};

} // namespace Gameplay
