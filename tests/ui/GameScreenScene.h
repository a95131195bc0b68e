#pragma once
// The game screen as the game builds it: its template on the view stack, with a stand-in for the
// application root, a bombs count in place of the gameplay controller's, and a sound player with the bomb
// ticks and the music.
//
//   class MyTest : public UiTest::GameScreenScene {};
//   TEST_F(MyTest, Something)
//   {
//       UISystem::GameView& view = ShowClassic(10, 40);
//       bombs += 2;
//   }

#include "ui/UiTestScene.h"

#include "board/BallConfigLoader.h"
#include "board/BallSymbols.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "levels/ClassicGameData.h"
#include "levels/ColorGameData.h"
#include "levels/TimeGameData.h"
#include "services/SFXPlayer.h"
#include "support/GameFlowStandIn.h"
#include "support/WavFile.h"
#include "ui/GameView.h"
#include "ui/GameViewData.h"
#include "ui/GameViewTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace UiTest
{

class GameScreenScene : public UiScene
{
protected:
    void SetUp() override
    {
        std::vector<std::unique_ptr<Services::SFXConfig>> configs;
        configs.push_back(std::make_unique<Services::SFXConfig>(
            "Ticks", Services::SoundType::BombTicks, Clip("Ticks", 0.5), "Effects", 1.0f, 1.0f, true));
        configs.push_back(std::make_unique<Services::SFXConfig>(
            "Music", Services::SoundType::BackgroundMusic, Clip("Music", 0.5), "Music", 1.0f, 1.0f, true));
        player = std::make_unique<Services::SFXPlayer>(std::move(configs));
        player->Setup(MakeObject("Audio").AddComponent<Engine::Component>());

        flow = std::make_unique<Support::GameFlowStandIn>(persistentPath);
        symbols = &MakeObject("Symbols").AddComponent<Gameplay::BallSymbols>();
        Build({UISystem::GameViewTemplate::Make(
                  {player.get(), Model::BallConfigLoader::Defaults().ordinary, symbols})},
              {});
    }

    /** shows the screen with a record; level 12 of 50 unless told otherwise */
    UISystem::GameView& ShowWith(std::shared_ptr<const Model::CustomGameData> record, int level = 12,
                                 int count = 50)
    {
        auto data = std::make_shared<UISystem::GameViewData>();
        data->gameData = std::move(record);
        data->currentLevel = level;
        data->levelsCount = count;
        data->OnUseBomb = [this] { ++bombCallbacks; };
        data->BombsCount = [this] { return bombs; };
        data->OnShare = [this] { runtime.system().Share(kStoreLink, ""); };
        data->record = &flow->DataManager()->Data();
        data->OnReplay = [this] { ++replays; };
        data->OnOpenRewards = [this] { ++rewardOpenings; };
        auto* view = viewStack().Show<UISystem::GameView>(data, {}, false);
        EXPECT_NE(view, nullptr);
        return *view;
    }

    UISystem::GameView& ShowClassic(int target, int moves)
    {
        classic = std::make_shared<Model::ClassicGameData>(Model::GameType::Classic, target, moves);
        return ShowWith(classic);
    }

    /** the channel playing the config's clip, or null */
    Engine::AudioSource* Playing(Services::SoundType type) const
    {
        const Services::SFXConfig* config = player->FindConfig(type);
        for (Engine::AudioSource* source : player->Sources())
        {
            if (source->clip() == config->Clip() && source->isPlaying())
            {
                return source;
            }
        }
        return nullptr;
    }

    float Decibels(const std::string& parameter)
    {
        float value = 1.0f;
        runtime.audio().mixer().GetFloat(parameter, value);
        return value;
    }

    Model::DataSave& Record() { return flow->DataManager()->Data(); }

    std::unique_ptr<Services::SFXPlayer> player;
    /** the board's choice of showing the colours' shapes, which the strip and the colour items follow */
    Gameplay::BallSymbols* symbols = nullptr;
    /** what the root's share hands to the share sheet */
    static constexpr const char* kStoreLink = "https://example.test/linkfall";

    std::unique_ptr<Support::GameFlowStandIn> flow;
    /** the bombs the player holds, as the gameplay controller would count them */
    std::int32_t bombs = 0;
    std::shared_ptr<Model::ClassicGameData> classic;
    int bombCallbacks = 0;
    int replays = 0;
    int rewardOpenings = 0;

private:
    const Engine::AudioClip* Clip(const std::string& name, double seconds)
    {
        const auto path = tempRoot / (name + ".wav");
        Support::WavFile{.seconds = seconds}.Write(path);
        return runtime.audio().LoadClip(path.string());
    }
};

} // namespace UiTest
