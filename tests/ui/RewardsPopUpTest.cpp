/*
 * Checks the rewards popup together with the countdown that decides what it offers. While the
 * countdown runs, each reward looks collected and the time left is shown; once it has completed,
 * rewards before the record's index look collected, the one at the index can be taken and later
 * ones look inactive. The fixture puts the timer into an injector, builds the popup templates with
 * it, and opens the popup with a record that logs collected indexes. Taking a reward closes the
 * popup, and the callback comes when the slide has ended.
 */
#include "UiTestScene.h"

#include "support/WavFile.h"

#include "base/Injector.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/system/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/RewardTimer.h"
#include "services/SFXPlayer.h"
#include "ui/PopUpTemplates.h"
#include "ui/RewardsPopUp.h"
#include "ui/RewardsPopUpData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using UISystem::RewardButton;
using UISystem::RewardsPopUp;
using UISystem::RewardsPopUpData;

// Gives the timer a component of the scene to be made with; it adds nothing of its own.
class Host : public Engine::Component
{
public:
    using Component::Component;
};

enum class Look
{
    Active,
    Inactive,
    Collected,
};

class RewardsPopUpTest : public UiTest::UiScene
{
protected:
    void SetUp() override
    {
        runtime.clock().FixAt(Engine::WallClock::FromCalendar(2026, 6, 1, 10, 0, 0));
        // The timer must exist before the injector takes a reference to it; the templates get the
        // injector's address, so it has to outlive the popups built from them.
        timer = std::make_unique<Services::RewardTimer>(host, kLength);
        injector.Setup({});
        injector.AddInjectionObject(*timer);
        Build({}, UISystem::PopUpTemplates::All(&injector, {1, 2, 3}));
    }

    void TearDown() override
    {
        // The scene's pointer is cleared before the player it refers to is destroyed, and the base
        // tears the scene down last because the timer was made with one of its components.
        ui->sfxPlayer = nullptr;
        player.reset();
        timer.reset();
        UiScene::TearDown();
    }

    /** a finished countdown: nothing stored, started, so it completes at once */
    void CompleteTimer()
    {
        timer->Start(kLength);
        Frames(1);
        ASSERT_TRUE(timer->IsCompleted());
    }

    /** a countdown running from full */
    void RunTimer()
    {
        // The stored time is what makes the countdown run: CompleteTimer leaves this call out and
        // is completed a frame after Start.
        timer->SaveTime();
        timer->Start(kLength);
        Frames(1);
        ASSERT_FALSE(timer->IsCompleted());
    }

    RewardsPopUp* Open(std::int32_t collectable)
    {
        auto data = std::make_shared<RewardsPopUpData>();
        data->CollectableId = collectable;
        data->OnCollectButton = [this](std::int32_t id) { collected.push_back(id); };
        // Calling this while the popup is open closes and reopens it; the 1.0 s cover both slides,
        // so callers see the state of the new record.
        auto* popUp = popUps().Show<RewardsPopUp>(data, {}, true);
        Seconds(1.0);
        return popUp;
    }

    static Look LookOf(const RewardButton& button)
    {
        const bool active = button.active().activeSelf();
        const bool inactive = button.inactive().activeSelf();
        const bool taken = button.collected().activeSelf();
        // Checked here so that the result is clear: if two looks were on, the return below would
        // hide it by picking one.
        EXPECT_EQ(int(active) + int(inactive) + int(taken), 1) << "exactly one look shows";
        return taken ? Look::Collected : active ? Look::Active : Look::Inactive;
    }

    void ExpectButtons(const RewardsPopUp& popUp, const std::vector<Look>& looks,
                       const std::vector<bool>& clickable)
    {
        // Stops before the loop if the sizes differ, since buttons and looks are read by the same
        // index. The clickable list has to be as long as looks.
        ASSERT_EQ(popUp.collectButtons().size(), looks.size());
        for (std::size_t i = 0; i < looks.size(); ++i)
        {
            EXPECT_EQ(LookOf(popUp.collectButtons()[i]), looks[i]) << "button " << i;
            EXPECT_EQ(popUp.collectButtons()[i].isPulsing(), looks[i] == Look::Active)
                << "only the reward to take pulses: button " << i;
            EXPECT_EQ(popUp.collectButtons()[i].Button().interactable(), clickable[i]) << "button " << i;
        }
    }

    /** an audio player with the click and alert sounds */
    void HearSounds()
    {
        Support::WavFile{.seconds = 0.5}.Write(tempRoot / "Click.wav");
        Support::WavFile{.seconds = 0.5}.Write(tempRoot / "Alert.wav");
        std::vector<std::unique_ptr<Services::SFXConfig>> configs;
        configs.push_back(std::make_unique<Services::SFXConfig>(
            "Click", Services::SoundType::Click, runtime.audio().LoadClip((tempRoot / "Click.wav").string()),
            Services::SFXPlayer::kEffectsGroup));
        configs.push_back(std::make_unique<Services::SFXConfig>(
            "Alert", Services::SoundType::Alert, runtime.audio().LoadClip((tempRoot / "Alert.wav").string()),
            Services::SFXPlayer::kEffectsGroup));
        player = std::make_unique<Services::SFXPlayer>(std::move(configs));
        player->Setup(*ui);
        ui->sfxPlayer = player.get();
    }

    bool Playing(Services::SoundType type)
    {
        Engine::AudioSource* channel = nullptr;
        return player->IsPlaying(*player->FindConfig(type), channel);
    }

    // Three hours in seconds, which the popup shows as 3:00:00.
    static constexpr double kLength = 10800.0;
    Host& host = MakeObject("Host").AddComponent<Host>();
    Services::Injector injector;
    std::unique_ptr<Services::RewardTimer> timer;
    std::unique_ptr<Services::SFXPlayer> player;
    std::vector<std::int32_t> collected;
};

TEST_F(RewardsPopUpTest, AFinishedCountdownOffersTheRewardAtTheIndexAndHidesTheTime)
{
    CompleteTimer();
    RewardsPopUp* popUp = Open(0);
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->timerText().gameObject().activeSelf());
    // Inactive buttons stay clickable, and a press on one is answered with the alert sound, while
    // collected ones take no clicks.
    ExpectButtons(*popUp, {Look::Active, Look::Inactive, Look::Inactive}, {true, true, true});

    popUp = Open(1);
    ExpectButtons(*popUp, {Look::Collected, Look::Active, Look::Inactive}, {false, true, true});
    popUp = Open(2);
    ExpectButtons(*popUp, {Look::Collected, Look::Collected, Look::Active}, {false, false, true});
}

TEST_F(RewardsPopUpTest, ARunningCountdownShowsEveryRewardCollectedAndTheTimeLeftEachSecond)
{
    RunTimer();
    // Shown without Open, whose wait of one second would miss the full 3:00:00.
    RewardsPopUp* popUp = popUps().Show<RewardsPopUp>(std::make_shared<RewardsPopUpData>(), {}, true);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->timerText().gameObject().activeSelf());
    ExpectButtons(*popUp, {Look::Collected, Look::Collected, Look::Collected}, {false, false, false});
    EXPECT_EQ(popUp->timerText().text(), "3:00:00");
    Seconds(1.0);
    EXPECT_EQ(popUp->timerText().text(), "2:59:59");
    Seconds(2.0);
    EXPECT_EQ(popUp->timerText().text(), "2:59:57");
}

TEST_F(RewardsPopUpTest, TheCountdownRunningOutWhileOpenOffersTheSeriesAgain)
{
    timer = std::make_unique<Services::RewardTimer>(host, 2.0);
    // The popup gets its countdown through the injector, so the new timer must be added there in
    // place of the old one.
    injector.AddInjectionObject(*timer);
    timer->SaveTime();
    timer->Start(2.0);
    RewardsPopUp* popUp = Open(0);
    EXPECT_TRUE(popUp->timerText().gameObject().activeSelf());
    ExpectButtons(*popUp, {Look::Collected, Look::Collected, Look::Collected}, {false, false, false});
    // Open has used 1.0 s, so this takes the 2 s countdown past its end, at 2.5 s, with the popup
    // still open.
    Seconds(1.5);
    EXPECT_FALSE(popUp->timerText().gameObject().activeSelf());
    ExpectButtons(*popUp, {Look::Active, Look::Inactive, Look::Inactive}, {true, true, true});
}

TEST_F(RewardsPopUpTest, OnlyTheOfferedRewardCollectsAndItsCallbackComesOnceThePopUpHasClosed)
{
    HearSounds();
    CompleteTimer();
    RewardsPopUp* popUp = Open(1);
    // Reward 2 comes after the offered 1, so its button plays the alert and does nothing else.
    popUp->collectButtons()[2].Button().Click();
    EXPECT_TRUE(Playing(Services::SoundType::Alert));
    EXPECT_FALSE(Playing(Services::SoundType::Click));
    EXPECT_TRUE(popUps().IsOpened<RewardsPopUp>()) << "a reward not yet offered changes nothing";
    EXPECT_TRUE(collected.empty());

    popUp->collectButtons()[1].Button().Click();
    EXPECT_TRUE(Playing(Services::SoundType::Click));
    EXPECT_FALSE(popUps().IsOpened<RewardsPopUp>());
    Seconds(1.0);
    EXPECT_EQ(collected, (std::vector<std::int32_t>{1}));
    EXPECT_FALSE(popUp->gameObject().activeSelf());
}

// The collect is called at the end of the slide out; under ASan a call into a gone receiver fails the run.
TEST_F(RewardsPopUpTest, ACollectWhoseReceiverGoesBeforeTheSlideEndsCallsNothing)
{
    struct Receiver
    {
        std::vector<std::int32_t> collected;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    CompleteTimer();
    // The run with a living receiver comes first and proves that the callback does arrive; without
    // it, silence in the second run would mean little.
    for (const bool receiverGoes : {false, true})
    {
        SCOPED_TRACE(receiverGoes ? "the receiver goes" : "the receiver lives");
        auto receiver = std::make_unique<Receiver>();
        auto data = std::make_shared<RewardsPopUpData>();
        data->receiver = receiver->alive;
        // Holds a plain reference into the receiver, which dangles after the reset below. The
        // alive flag put in the record is how the popup can tell.
        data->OnCollectButton = [&calls = receiver->collected](std::int32_t id) { calls.push_back(id); };
        RewardsPopUp* popUp = popUps().Show<RewardsPopUp>(data, {}, true);
        Seconds(1.0);
        popUp->collectButtons()[0].Button().Click();
        ASSERT_TRUE(receiver->collected.empty()) << "not before the slide has ended";
        if (receiverGoes)
        {
            receiver.reset();
        }
        Seconds(1.0);
        EXPECT_FALSE(popUp->gameObject().activeSelf());
        if (!receiverGoes)
        {
            EXPECT_EQ(receiver->collected, (std::vector<std::int32_t>{0}));
        }
    }
}

TEST_F(RewardsPopUpTest, TheCloseButtonClosesWithoutCollecting)
{
    CompleteTimer();
    RewardsPopUp* popUp = Open(0);
    // The pulse has to be running first, or its absence after the close would show nothing.
    ASSERT_TRUE(popUp->collectButtons()[0].isPulsing());
    popUp->closeButton().Click();
    Seconds(1.0);
    EXPECT_FALSE(popUps().IsOpened<RewardsPopUp>());
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(popUp->closeButton().gameObject().name(), "CloseButton");
    // A pulse left behind a hidden popup would keep the window drawing frames for nothing.
    for (const RewardButton& button : popUp->collectButtons())
    {
        EXPECT_FALSE(button.isPulsing());
        EXPECT_FLOAT_EQ(button.Button().rectTransform().localScale().x, 1.0f);
    }
    EXPECT_EQ(runtime.tweens().Count(), 0);
}

// The loading popup comes when the slide ends: until then the rewards popup's dimmed screen must stay, or
// the bare board shows between the two.
TEST_F(RewardsPopUpTest, ACollectKeepsTheScreenDimmedUntilItsCallbackComes)
{
    CompleteTimer();
    RewardsPopUp* popUp = Open(0);
    Engine::Image& background = *popUp->animation.bgImage;
    const float resting = background.alpha();
    ASSERT_GT(resting, 0.5f);
    popUp->collectButtons()[0].Button().Click();
    int frames = 0;
    // The limit of 240 frames ends the loop if the callback never comes; the check after it then
    // fails.
    while (collected.empty() && frames < 240)
    {
        // The three checks run before each frame, so the popup must stay up, dimmed and blocking
        // touches until the frame in which the callback comes.
        ASSERT_TRUE(popUp->gameObject().activeInHierarchy()) << "frame " << frames;
        ASSERT_FLOAT_EQ(background.alpha(), resting) << "frame " << frames;
        ASSERT_TRUE(background.raycastTarget()) << "the board under it takes no touch: frame " << frames;
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(collected, (std::vector<std::int32_t>{0}));
    EXPECT_FALSE(popUp->gameObject().activeSelf());
}

TEST_F(RewardsPopUpTest, ARewardWithoutAButtonIsOneErrorLine)
{
    CompleteTimer();
    Engine::LogCapture capture;
    // The three buttons have the indexes 0 to 2, so 3 is the first without one; each button then
    // looks collected, as for rewards before the index.
    RewardsPopUp* popUp = Open(3);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "RewardsPopUp: reward 3 is offered but the popup has 3 reward buttons"));
    ExpectButtons(*popUp, {Look::Collected, Look::Collected, Look::Collected}, {false, false, false});
}

TEST_F(RewardsPopUpTest, AClosedOrReopenedPopUpHearsTheCountdownOnce)
{
    RunTimer();
    RewardsPopUp* popUp = Open(0);
    Open(0);
    Open(0);
    popUp->closeButton().Click();
    Seconds(1.0);
    // The popup was opened three times and closed once; a subscription added again on reopening
    // would be left over here.
    EXPECT_FALSE(timer->OnUpdate.HasSubscribers());
    EXPECT_FALSE(timer->OnStart.HasSubscribers());
    EXPECT_FALSE(timer->OnComplete.HasSubscribers());
    const std::string shown = popUp->timerText().text();
    Seconds(3.0);
    EXPECT_EQ(popUp->timerText().text(), shown) << "a closed popup no longer follows the countdown";
}

TEST_F(RewardsPopUpTest, WithoutACountdownTheButtonsStayAsTheyWere)
{
    RewardsPopUp* popUp = Open(0); // a countdown that never started: the running look
    ASSERT_NE(popUp, nullptr);
    const std::vector<Look> running{Look::Collected, Look::Collected, Look::Collected};
    // Two ways of having no countdown: an injector without a timer, then no injector. The buttons
    // keep the look they had from the show before.
    Services::Injector empty;
    empty.Setup({});
    popUp->injector = &empty;
    Open(1);
    ExpectButtons(*popUp, running, {false, false, false});
    popUp->injector = nullptr;
    Open(2);
    ExpectButtons(*popUp, running, {false, false, false});
    EXPECT_EQ(popUp->data().CollectableId, 2) << "the record is still taken";
}

} // namespace
