#include "app/SceneAssets.h"

#include "engine/Runtime.h"
#include "services/SFXPlayer.h"
#include "services/SoundConfigLoader.h"

namespace Managers
{

SceneAssets::SceneAssets(Engine::GameObject& gameObject) : Component(gameObject) {}

SceneAssets::~SceneAssets() = default;

void SceneAssets::Load()
{
    const auto& data = runtime().files().dataPath();
    settings = Model::GameSettings::Load(data / "Game.json");
    balls = Model::BallConfigLoader::Load(data / "Balls.json");
    sfxPlayer = std::make_unique<Services::SFXPlayer>(Services::SoundConfigLoader::Load(runtime()));
}

} // namespace Managers
