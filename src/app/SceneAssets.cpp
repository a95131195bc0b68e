/*
 * Fills the scene's shared asset fields in a single Load call, parsing Game.json once and letting
 * four settings types read from that result.
 */
#include "app/SceneAssets.h"

#include "base/SettingsFile.h"
#include "engine/Runtime.h"
#include "services/SFXPlayer.h"
#include "services/SoundConfigLoader.h"

namespace Managers
{

SceneAssets::SceneAssets(Engine::GameObject& gameObject) : Component(gameObject) {}

// Defined here, where SFXPlayer is a complete type: the header only declares it, and unique_ptr
// must see the whole class to delete it.
SceneAssets::~SceneAssets() = default;

void SceneAssets::Load()
{
    const auto& data = runtime().files().dataPath();
    const Model::SettingsFile settings = Model::SettingsFile::Load(data / "Game.json");
    board = Model::BoardSettings::Read(settings);
    rewards = Model::RewardSettings::Read(settings);
    app = Model::AppSettings::Read(settings);
    ads = Model::AdSettings::Read(settings);
    balls = Model::BallConfigLoader::Load(data / "Balls.json");
    sfxPlayer = std::make_unique<Services::SFXPlayer>(Services::SoundConfigLoader::Load(runtime()));
}

} // namespace Managers
