#pragma once
#include "ads/AdSettings.h"
#include "app/AppSettings.h"
#include "base/Injector.h"
#include "board/BallConfigLoader.h"
#include "board/BoardSettings.h"
#include "engine/scene/Component.h"
#include "services/RewardSettings.h"

#include <memory>

namespace Services
{
class SFXPlayer;
}

namespace Managers
{

/** The scene's shared authored assets: each subsystem's settings, ball kinds, sounds and the registry. They
 *  live as long as the object carrying this component. */
class SceneAssets final : public Engine::Component
{
public:
    explicit SceneAssets(Engine::GameObject& gameObject);
    ~SceneAssets() override;

    /** reads Game.json, Balls.json and Sounds.json from the data folder; a bad file falls back to defaults */
    void Load();

    Model::BoardSettings board;
    Model::RewardSettings rewards;
    Model::AppSettings app;
    /** the simulated networks read it at each request, and the driver's ads command changes it */
    Model::AdSettings ads;
    Model::BallConfigSet balls;
    Services::Injector injector;
    /** set by Load */
    std::unique_ptr<Services::SFXPlayer> sfxPlayer;
};

} // namespace Managers
