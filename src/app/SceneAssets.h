#pragma once
#include "base/GameSettings.h"
#include "base/Injector.h"
#include "board/BallConfigLoader.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Services
{
class SFXPlayer;
}

namespace Managers
{

/** The scene's shared authored assets: settings, ball kinds, sounds and the registry. They live as long
 *  as the object carrying this component. */
class SceneAssets final : public Engine::Component
{
public:
    explicit SceneAssets(Engine::GameObject& gameObject);
    ~SceneAssets() override;

    /** reads Game.json, Balls.json and Sounds.json from the data folder; a bad file falls back to defaults */
    void Load();

    Model::GameSettings settings;
    Model::BallConfigSet balls;
    Services::Injector injector;
    /** set by Load */
    std::unique_ptr<Services::SFXPlayer> sfxPlayer;
};

} // namespace Managers
