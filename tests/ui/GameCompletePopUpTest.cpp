/*
 * Checks the pop-up shown when the whole game is finished: its replay, rate and share buttons call
 * the record's actions, and replay also closes it. Tests show it through the pop-up stack, let
 * time pass and click the buttons directly, counting calls in the fixture. They also cover records
 * with no callbacks, a receiver that was destroyed while the pop-up was open, and the sounds.
 */
#include "PopUpScene.h"

#include "support/WavFile.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "services/SFXPlayer.h"
#include "ui/GameCompletePopUp.h"
#include "ui/GameCompleteViewData.h"

#include <gtest/gtest.h>

namespace
{

using UISystem::GameCompletePopUp;
using UISystem::GameCompleteViewData;

class GameCompletePopUpTest : public UiTest::PopUpScene
{
protected:
    std::shared_ptr<GameCompleteViewData> Record()
    {
        auto data = std::make_shared<GameCompleteViewData>();
        data->onReplay = [this] { ++replays; };
        data->onRate = [this] { ++rates; };
        data->onShare = [this] { ++shares; };
        return data;
    }

    int replays = 0;
    int rates = 0;
    int shares = 0;
};

TEST_F(GameCompletePopUpTest, ShownTwiceEachPressStillCallsBackOnce)
{
    popUps().Show<GameCompletePopUp>(Record(), {}, true);
    Seconds(1.0);
    // The second show meets buttons that were already wired by the first. If it added its handlers
    // on top of the old ones, a press would count 2.
    auto* popUp = popUps().Show<GameCompletePopUp>(Record(), {}, true);
    Seconds(2.0);
    popUp->m_RateButton->Click();
    popUp->m_ShareButton->Click();
    EXPECT_EQ(rates, 1);
    EXPECT_EQ(shares, 1);
    EXPECT_TRUE(popUps().IsOpened<GameCompletePopUp>()) << "rate and share leave it open";
    // Replay is pressed last because it closes the pop-up, which the two checks above need open.
    popUp->m_ReplayButton->Click();
    EXPECT_EQ(replays, 1);
    EXPECT_FALSE(popUps().IsOpened<GameCompletePopUp>());
    // The stack reports the pop-up closed right at the press, while its object is checked for
    // being switched off a second later.
    Seconds(1.0);
    EXPECT_FALSE(popUp->gameObject().activeSelf());
}

TEST_F(GameCompletePopUpTest, ItWaitsForAButtonAndPressesWithoutCallbacksAreHarmless)
{
    auto* popUp = popUps().Show<GameCompletePopUp>(std::make_shared<GameCompleteViewData>(), {}, true);
    Seconds(60.0);
    EXPECT_TRUE(popUps().IsOpened<GameCompletePopUp>());
    popUp->m_RateButton->Click();
    popUp->m_ShareButton->Click();
    popUp->m_ReplayButton->Click();
    EXPECT_FALSE(popUps().IsOpened<GameCompletePopUp>());
}

// Under ASan a call into the gone receiver's memory fails the run.
TEST_F(GameCompletePopUpTest, PressesAfterItsReceiverHasGoneCallNothing)
{
    struct Receiver
    {
        int presses = 0;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    auto receiver = std::make_unique<Receiver>();
    auto data = std::make_shared<GameCompleteViewData>();
    data->receiver = receiver->alive;
    // The callbacks hold a reference into the receiver, and they stay set after it is destroyed.
    // The token in the record is what tells the pop-up that they may no longer be called.
    data->onReplay = [&presses = receiver->presses] { ++presses; };
    data->onRate = [&presses = receiver->presses] { ++presses; };
    data->onShare = [&presses = receiver->presses] { ++presses; };
    auto* popUp = popUps().Show<GameCompletePopUp>(data, {}, true);
    Seconds(1.0);
    popUp->m_RateButton->Click();
    EXPECT_EQ(receiver->presses, 1) << "a receiver that lives is called";

    receiver.reset();
    popUp->m_RateButton->Click();
    popUp->m_ShareButton->Click();
    popUp->m_ReplayButton->Click();
    EXPECT_FALSE(popUps().IsOpened<GameCompletePopUp>()) << "replay still closes it";
}

TEST_F(GameCompletePopUpTest, PlaysItsSoundWhenShownAndAClickForEachPress)
{
    using Services::SoundType;
    Support::WavFile{.seconds = 2.0}.Write(tempRoot / "GameComplete.wav");
    Support::WavFile{.seconds = 0.1}.Write(tempRoot / "Click.wav");
    const Engine::AudioClip* fanfare = runtime.audio().LoadClip((tempRoot / "GameComplete.wav").string());
    const Engine::AudioClip* click = runtime.audio().LoadClip((tempRoot / "Click.wav").string());
    ASSERT_NE(fanfare, nullptr);
    ASSERT_NE(click, nullptr);
    std::vector<std::unique_ptr<Services::SFXConfig>> configs;
    configs.push_back(std::make_unique<Services::SFXConfig>("GameComplete", SoundType::GameComplete, fanfare,
                                                            Services::SFXPlayer::kEffectsGroup));
    configs.push_back(std::make_unique<Services::SFXConfig>("Click", SoundType::Click, click,
                                                            Services::SFXPlayer::kEffectsGroup));
    Services::SFXPlayer player(std::move(configs));
    player.Setup(*ui);
    ui->sfxPlayer = &player;
    // IsPlaying reports the channel through its second argument, which is of no interest here.
    auto playing = [&](SoundType type)
    {
        Engine::AudioSource* channel = nullptr;
        return player.IsPlaying(*player.FindConfig(type), channel);
    };

    auto* popUp = popUps().Show<GameCompletePopUp>(Record(), {}, true);
    EXPECT_TRUE(playing(SoundType::GameComplete));
    EXPECT_FALSE(playing(SoundType::Click));
    Seconds(1.0);
    popUp->m_ShareButton->Click();
    EXPECT_TRUE(playing(SoundType::Click));
    // The player is a local that is destroyed at the end of this test, before the fixture, so the
    // pointer to it must not stay behind in the ui object.
    ui->sfxPlayer = nullptr;
}

} // namespace
