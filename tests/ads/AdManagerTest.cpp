/*
 * Tests rewarded ad requests from start-up to outcome, where an outcome is one reward or one
 * close. The fixture builds a manager over simulated AdMob and Yandex clients, which answer frames
 * later by the mode in the settings, so a test sets the mode, makes a request and steps frames. A
 * second fixture swaps AdMob for a fake that the test answers itself, to choose the order of
 * events. What happened is read from counters and from the lines written to the debug overlay.
 */
#include "ads/AdManager.h"

#include "ads/AdSettings.h"
#include "ads/SimulatedAdMobClient.h"
#include "ads/SimulatedNetwork.h"
#include "ads/SimulatedYandexClient.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "services/CustomDebugManager.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int kAnswer = Services::SimulatedNetwork::kAnswerFrames;
// The wait for a reward after a close, and a frame more.
constexpr int kLateRewardFrames = static_cast<int>(Services::AdManager::kLateRewardWait * 120.0f) + 1;
// Long enough for any answered request to play out on the simulated networks.
constexpr int kWholeRequest = 10 * kAnswer + kLateRewardFrames;

// The overlay's lines, without the ads prefix.
std::vector<std::string> AdLines(const Services::CustomDebugManager& debug)
{
    std::vector<std::string> lines;
    std::istringstream text(debug.text());
    const std::string prefix = "--------->ads ";
    for (std::string line; std::getline(text, line);)
    {
        // rfind from position 0 can match only at the start. A line without the prefix fails the
        // test here, as the cut below takes off a fixed length whatever the line holds.
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        lines.push_back(line.substr(prefix.size()));
    }
    return lines;
}

// An AdMob ad the test drives by hand.
struct FakeAdState
{
    std::string name = "FakeAd";
    bool destroyed = false;
    int shows = 0;
    std::function<void(const std::string&)> onReward;
};

// Records what the manager does to the ad and pays nothing by itself: the test calls the kept
// reward callback, which is empty until Show has run.
class FakeAdMobAd final : public Services::IAdMobRewardedAd
{
public:
    explicit FakeAdMobAd(std::shared_ptr<FakeAdState> state) : _state(std::move(state)) {}
    void Show(std::function<void(const std::string& reward)> onReward) override
    {
        ++_state->shows;
        _state->onReward = std::move(onReward);
    }
    void Destroy() override { _state->destroyed = true; }
    std::string ToString() const override { return _state->name; }

private:
    std::shared_ptr<FakeAdState> _state;
};

// An AdMob client whose answers the test gives when it likes.
class FakeAdMobClient final : public Services::IAdMobClient
{
public:
    // Start-up is reported only when the test calls the kept callback, so AdMob can be made ready
    // without stepping a frame.
    void Initialize(InitializationCallback onCompleted) override { initialized = std::move(onCompleted); }
    void LoadRewarded(const std::string& /*adUnitId*/, const Services::AdMobAdRequest& /*request*/,
                      LoadCallback onLoaded) override
    {
        // One callback per load, in the order of the requests: back() belongs to the latest, and
        // the size tells how many loads were asked for.
        loads.push_back(std::move(onLoaded));
    }

    InitializationCallback initialized;
    std::vector<LoadCallback> loads;
};

// Counts instead of flags, so that an outcome delivered twice shows as 2.
struct Outcome
{
    int rewards = 0;
    int closes = 0;
};

// Holds the overlay, the settings and the manager under test. The settings are declared before the
// manager and so outlive it; tests also change them after Make and count on the clients seeing the
// change.
class AdManagerTest : public Support::RuntimeFixture
{
protected:
    AdManagerTest() : debug(MakeObject("Ads").AddComponent<Services::CustomDebugManager>()) {}

    void Make()
    {
        auto adMob = std::make_unique<Services::SimulatedAdMobClient>(settings, debug);
        auto yandex = std::make_unique<Services::SimulatedYandexClient>(settings, debug);
        // Taken before the move: the manager owns the clients from then on, so these pointers are
        // good only until it is reset or replaced.
        adMobClient = adMob.get();
        yandexClient = yandex.get();
        ads = std::make_unique<Services::AdManager>(std::move(adMob), std::move(yandex), settings, debug);
    }

    // Starts the networks and lets AdMob's start-up (if any) complete; the overlay starts empty after.
    void Start()
    {
        Make();
        ads->InitAds();
        Frames(kAnswer);
        startLines = AdLines(debug);
        // Nothing here clears the overlay, so the mark is what hides the start-up lines and, in
        // tests that start again for each case, the lines of the earlier cases.
        lineMark = startLines.size();
    }

    void Request(Outcome& outcome)
    {
        // The counters are captured by reference, so the Outcome has to live until its request has
        // ended or the manager is gone.
        ads->ShowRewardedAds([&outcome] { ++outcome.rewards; }, [&outcome] { ++outcome.closes; });
    }

    std::vector<std::string> RequestLines()
    {
        const std::vector<std::string> all = AdLines(debug);
        return {all.begin() + static_cast<std::ptrdiff_t>(lineMark), all.end()};
    }

    // The overlay is also the host the simulated networks answer from.
    Services::CustomDebugManager& debug;
    Model::AdSettings settings;
    Services::SimulatedAdMobClient* adMobClient = nullptr;
    Services::SimulatedYandexClient* yandexClient = nullptr;
    std::unique_ptr<Services::AdManager> ads;
    std::vector<std::string> startLines;
    std::size_t lineMark = 0;
};

} // namespace

TEST_F(AdManagerTest, InitAdsStartsYandexAtOnceAndAdMobWhenItReportsBack)
{
    // Start would step past AdMob's answer; here the state in between is checked, with Yandex's
    // line written and AdMob still waiting.
    Make();
    ads->InitAds();
    EXPECT_TRUE(yandexClient->userConsent());
    EXPECT_FALSE(ads->isAdMobInitialized());
    EXPECT_EQ(AdLines(debug),
              (std::vector<std::string>{
                  "OnYandexAdsInitializationCompleted > OnYandexAdsInitializationCompleted()"}));
    Frames(kAnswer);
    EXPECT_TRUE(ads->isAdMobInitialized());
    EXPECT_EQ(AdLines(debug).back(),
              "AdMobInitializer > OnAdMobInitializationCompleted() status = Initialized");
}

TEST_F(AdManagerTest, EachStepReachesTheOverlayThroughItsInstanceAndTheEngineLogWithoutOne)
{
    Engine::LogCapture log;
    Make();
    ads->InitAds();
    EXPECT_EQ(log.Count("_instance = Ads (CustomDebugManager)"), 1);
    EXPECT_EQ(AdLines(debug).size(), 1u);

    // Without an overlay the step still reaches the engine log.
    Engine::GameObject& later = MakeObject("Later");
    // The second overlay takes over as the instance and is then destroyed, which leaves none. The
    // first still hosts the simulated networks, so AdMob's answer arrives, but its step goes to
    // the engine log alone and the first overlay keeps its single line.
    later.AddComponent<Services::CustomDebugManager>();
    later.Destroy();
    Frames(kAnswer);
    EXPECT_TRUE(log.Contains(
        "--------->ads AdMobInitializer > OnAdMobInitializationCompleted() status = Initialized"));
    EXPECT_EQ(AdLines(debug).size(), 1u) << "the first overlay is no longer the instance";
}

TEST_F(AdManagerTest, EachModeEndsInOneOutcomeWithTheExactSteps)
{
    struct Case
    {
        bool adMobInitialized;
        std::string mode;
        Outcome expected;
        std::vector<std::string> lines;
    };
    // The outcome reads {rewards, closes}. The mode applies to both networks, so AdMob's nofill
    // goes on to Yandex and ends there as a close. After showfail no clearing lines appear, since
    // the request ends without clearing the ad; with closefirst the reward that follows the close
    // is paid and the close is not reported.
    const std::vector<Case> cases{
        {true,
         "reward",
         {1, 0},
         {"AdMobRewardedLoadCallback rewardedAd = RewardedAd(simulated-admob-rewarded)",
          "AddAdMobRewardedListeners", "OnAdMobRewardedOpened", "OnAdMobRewardedPaid",
          "OnAdMobRewardedGainedReward reward = Reward(type=coins, amount=1)", "ClearAdMobRewardedAd",
          "RemoveAdMobRewardedListeners"}},
        {true,
         "close",
         {0, 1},
         {"AdMobRewardedLoadCallback rewardedAd = RewardedAd(simulated-admob-rewarded)",
          "AddAdMobRewardedListeners", "OnAdMobRewardedOpened", "OnAdMobRewardedClosed",
          "ClearAdMobRewardedAd", "RemoveAdMobRewardedListeners"}},
        {true,
         "nofill",
         {0, 1},
         {"AdMobRewardedLoadCallback rewardedAd = ", "OnAdMobRewardedFailedToLoad message: No fill.",
          "AddYandexRewardedListeners", "OnYandexRewardedAdFailedToLoad", "ClearYandexRewardedAd"}},
        {true,
         "showfail",
         {0, 1},
         {"AdMobRewardedLoadCallback rewardedAd = RewardedAd(simulated-admob-rewarded)",
          "AddAdMobRewardedListeners", "OnAdMobRewardedFailedToShow error:Simulated show failure"}},
        {true,
         "closefirst",
         {1, 0},
         {"AdMobRewardedLoadCallback rewardedAd = RewardedAd(simulated-admob-rewarded)",
          "AddAdMobRewardedListeners", "OnAdMobRewardedOpened", "OnAdMobRewardedPaid",
          "OnAdMobRewardedClosed", "OnAdMobRewardedGainedReward reward = Reward(type=coins, amount=1)",
          "ClearAdMobRewardedAd", "RemoveAdMobRewardedListeners"}},
        {false,
         "reward",
         {1, 0},
         {"AddYandexRewardedListeners", "OnYandexRewardedAdLoaded", "OnYandexRewardedAdShown",
          "OnYandexRewardedAdRewarded", "ClearYandexRewardedAd"}},
        {false,
         "close",
         {0, 1},
         {"AddYandexRewardedListeners", "OnYandexRewardedAdLoaded", "OnYandexRewardedAdShown",
          "OnYandexRewardedAdClosed", "ClearYandexRewardedAd"}},
        {false,
         "nofill",
         {0, 1},
         {"AddYandexRewardedListeners", "OnYandexRewardedAdFailedToLoad", "ClearYandexRewardedAd"}},
        {false,
         "showfail",
         {0, 1},
         {"AddYandexRewardedListeners", "OnYandexRewardedAdLoaded", "OnYandexRewardedAdFailedToShow"}},
        {false,
         "closefirst",
         {1, 0},
         {"AddYandexRewardedListeners", "OnYandexRewardedAdLoaded", "OnYandexRewardedAdShown",
          "OnYandexRewardedAdClosed", "OnYandexRewardedAdRewarded", "ClearYandexRewardedAd"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((c.adMobInitialized ? "AdMob ready, " : "AdMob not ready, ") + c.mode);
        settings.simulatedAdMobInitialized = c.adMobInitialized;
        settings.simulatedAdResult = c.mode;
        Start();
        Outcome outcome;
        Request(outcome);
        Frames(kWholeRequest);
        EXPECT_EQ(outcome.rewards, c.expected.rewards);
        EXPECT_EQ(outcome.closes, c.expected.closes);
        EXPECT_EQ(RequestLines(), c.lines);
        EXPECT_FALSE(ads->isRequestOpen());
        EXPECT_EQ(adMobClient->loadCount(), c.adMobInitialized ? 1 : 0);
        // Yandex is asked when AdMob has not started or has no video. AdMob's showfail does not go
        // on to it: that request ends as closed with no second load.
        EXPECT_EQ(yandexClient->createdCount(), (!c.adMobInitialized || c.mode == "nofill") ? 1 : 0);
        ads.reset();
    }
}

TEST_F(AdManagerTest, OutcomesArriveFramesLaterNeverInsideTheRequest)
{
    for (const bool adMobInitialized : {true, false})
    {
        SCOPED_TRACE(adMobInitialized ? "AdMob" : "Yandex");
        settings.simulatedAdMobInitialized = adMobInitialized;
        settings.simulatedAdResult = "nofill";
        Start();
        Outcome outcome;
        Request(outcome);
        // The check right after the request covers a callback made inside ShowRewardedAds itself,
        // and the next one stops a frame short of the first answer. With AdMob ready the close
        // comes later still, as Yandex is asked after AdMob's nofill.
        EXPECT_EQ(outcome.closes, 0);
        Frames(kAnswer - 1);
        EXPECT_EQ(outcome.closes, 0);
        Frames(kWholeRequest);
        EXPECT_EQ(outcome.closes, 1);
        ads.reset();
    }
}

TEST_F(AdManagerTest, AdMobAsksForNonPersonalizedAdsWithItsOwnUnitAndYandexWithItsOwn)
{
    settings.AD_MOB_REWARDED_ID = "admob-unit";
    settings.YANDEX_REWARDED_ID = "yandex-unit";
    // With no video at AdMob the one request visits both networks, which lets one test look at
    // both.
    settings.simulatedAdResult = "nofill";
    Start();
    Outcome outcome;
    Request(outcome);
    Frames(kWholeRequest);
    EXPECT_EQ(adMobClient->lastRequest().extras,
              (std::map<std::string, std::string>{{"npa", "1"}, {"rdp", "1"}}));
    EXPECT_EQ(yandexClient->lastAdUnitId(), "yandex-unit");
}

TEST_F(AdManagerTest, AdMobWithoutAVideoFallsThroughToAYandexReward)
{
    settings.simulatedAdResult = "nofill";
    Start();
    Outcome outcome;
    Request(outcome);
    // AdMob has taken "nofill" with its load; Yandex loads after AdMob's answer and finds a video.
    Frames(1);
    settings.simulatedAdResult = "reward";
    Frames(kWholeRequest);
    EXPECT_EQ(outcome.rewards, 1);
    EXPECT_EQ(outcome.closes, 0);
    const std::vector<std::string> lines = RequestLines();
    EXPECT_EQ(lines.back(), "ClearYandexRewardedAd");
    EXPECT_EQ(lines[lines.size() - 2], "OnYandexRewardedAdRewarded");
}

TEST_F(AdManagerTest, RequestBeforeAdMobHasStartedGoesToYandexAndLaterOnesToAdMob)
{
    settings.simulatedAdResult = "reward";
    Make();
    ads->InitAds();
    Outcome early;
    Request(early);
    // This wait plays out the Yandex request and also covers AdMob's start-up, so the next request
    // finds AdMob ready and Yandex's count stays at 1.
    Frames(kWholeRequest);
    EXPECT_EQ(early.rewards, 1);
    EXPECT_EQ(adMobClient->loadCount(), 0);
    EXPECT_EQ(yandexClient->createdCount(), 1);

    Outcome later;
    Request(later);
    Frames(kWholeRequest);
    EXPECT_EQ(later.rewards, 1);
    EXPECT_EQ(adMobClient->loadCount(), 1);
    EXPECT_EQ(yandexClient->createdCount(), 1);
}

TEST_F(AdManagerTest, ANewRequestReplacesTheCallbacksOfTheOpenOne)
{
    for (const bool adMobInitialized : {true, false})
    {
        SCOPED_TRACE(adMobInitialized ? "AdMob" : "Yandex");
        settings.simulatedAdMobInitialized = adMobInitialized;
        settings.simulatedAdResult = "reward";
        Start();
        Outcome first;
        Outcome second;
        Request(first);
        // A frame later the first request is still open. Its callbacks are dropped without a call,
        // neither reward nor close, and the second request gets exactly one outcome.
        Frames(1);
        Request(second);
        Frames(kWholeRequest);
        EXPECT_EQ(first.rewards + first.closes, 0);
        EXPECT_EQ(second.rewards, 1);
        EXPECT_EQ(second.closes, 0);
        ads.reset();
    }
}

TEST_F(AdManagerTest, ARequestMadeFromTheClosedCallbackPlaysOutOnItsOwn)
{
    settings.simulatedAdMobInitialized = false;
    settings.simulatedAdResult = "close";
    Start();
    Outcome first;
    Outcome second;
    // The second request starts while the first one's closed callback is still running, so ending
    // the first must not wipe what the second has just set. The mode changes to reward in between,
    // which tells the two outcomes apart.
    ads->ShowRewardedAds([&first] { ++first.rewards; },
                         [&]
                         {
                             ++first.closes;
                             settings.simulatedAdResult = "reward";
                             Request(second);
                         });
    Frames(kWholeRequest);
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(first.rewards, 0);
    EXPECT_EQ(second.rewards, 1);
    EXPECT_EQ(second.closes, 0);
}

TEST_F(AdManagerTest, RequestsRepeatWithOneOutcomeEach)
{
    settings.simulatedAdResult = "close";
    Start();
    for (int i = 0; i < 3; ++i)
    {
        Outcome outcome;
        Request(outcome);
        Frames(kWholeRequest);
        EXPECT_EQ(outcome.closes, 1);
        EXPECT_EQ(outcome.rewards, 0);
    }
}

TEST_F(AdManagerTest, AManagerGoneWhileTheNetworksAnswerIsLeftAlone)
{
    settings.simulatedAdResult = "reward";
    Make();
    ads->InitAds();
    Outcome outcome;
    Request(outcome);
    // The overlay that hosts the answers lives on, so they may still come due after the manager is
    // gone; neither callback may run then.
    ads.reset();
    Frames(kWholeRequest);
    EXPECT_EQ(outcome.rewards + outcome.closes, 0);
}

TEST_F(AdManagerTest, ANetworkThatNeverAnswersEndsTheRequestAsClosedAtTheTimeLimit)
{
    // The first case gives Yandex a reward to hand out, so going on to it from a silent AdMob
    // would show as a reward. In the last, AdMob answers and Yandex stays silent, and the limit
    // still counts from the request rather than from Yandex's load.
    struct Case
    {
        bool adMobInitialized;
        std::string adMob;
        std::string yandex;
    };
    // A silent AdMob is not skipped for Yandex: the one limit covers the whole request.
    const std::vector<Case> cases{
        {true, "hang", "reward"}, {false, "reward", "hang"}, {true, "nofill", "hang"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.adMob + " / " + c.yandex);
        settings.simulatedAdMobInitialized = c.adMobInitialized;
        settings.simulatedAdMobResult = c.adMob;
        settings.simulatedYandexResult = c.yandex;
        settings.rewardedAdTimeout = 5.0;
        Start();
        Outcome outcome;
        Request(outcome);
        // Stops two frames short of the limit at 120 frames a second: 5 s is 600 frames, so this
        // runs 598 and the two after it reach the limit.
        Seconds(5.0 - 2.0 / 120.0);
        EXPECT_EQ(outcome.closes, 0);
        EXPECT_TRUE(ads->isRequestOpen());
        Frames(2);
        EXPECT_EQ(outcome.closes, 1);
        EXPECT_EQ(outcome.rewards, 0);
        EXPECT_FALSE(ads->isRequestOpen());
        const std::vector<std::string> lines = RequestLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "Rewarded request timed out after 5 s: closed without reward"),
                  lines.end());
        Seconds(30.0);
        EXPECT_EQ(outcome.closes, 1) << "one outcome per request";

        // The next request is answered as usual.
        settings.simulatedAdMobResult = "reward";
        settings.simulatedYandexResult = "reward";
        Outcome next;
        Request(next);
        Frames(kWholeRequest);
        EXPECT_EQ(next.rewards, 1);
        EXPECT_EQ(next.closes, 0);
        ads.reset();
    }
}

TEST_F(AdManagerTest, TheDefaultTimeLimitIsTwentySeconds)
{
    // The timeout is left unset here. The steps stop at 19.9 s and then at 20.1 s, on either side
    // of the default.
    settings.simulatedAdResult = "hang";
    Start();
    Outcome outcome;
    Request(outcome);
    Seconds(19.9);
    EXPECT_EQ(outcome.closes, 0);
    Seconds(0.2);
    EXPECT_EQ(outcome.closes, 1);
}

namespace
{

// Replaces AdMob with the fake so that a test raises each ad event itself, in the order and at the
// time it wants. AdMob's callbacks then run at once, without frames; Yandex stays simulated and
// still needs them.
class AdManagerFakeAdMobTest : public AdManagerTest
{
protected:
    // A manager with a hand-driven AdMob that has started, and the simulated Yandex.
    void StartWithFake(const std::string& status = "ready")
    {
        auto adMob = std::make_unique<FakeAdMobClient>();
        fake = adMob.get();
        ads = std::make_unique<Services::AdManager>(
            std::move(adMob), std::make_unique<Services::SimulatedYandexClient>(settings, debug), settings,
            debug);
        ads->InitAds();
        // InitAds hands over the callback called here, so this order matters: before it the
        // function is empty and the call would throw.
        fake->initialized(status);
        lineMark = AdLines(debug).size();
    }

    // Answers the latest load with a new fake ad and returns what the test can see of it.
    std::shared_ptr<FakeAdState> AnswerWithAd(const std::string& name = "FakeAd")
    {
        auto state = std::make_shared<FakeAdState>();
        state->name = name;
        auto owned = std::make_unique<FakeAdMobAd>(state);
        ad = owned.get();
        // Answers the latest request's load. The callback stays in the list, so a second answer
        // without a new request would go to the same load.
        fake->loads.back()(std::move(owned), nullptr);
        return state;
    }

    FakeAdMobClient* fake = nullptr;
    FakeAdMobAd* ad = nullptr; // owned by the manager
};

} // namespace

TEST_F(AdManagerFakeAdMobTest, AVideoThatFailsToShowClosesOnceAndStaysUntilTheNextRequest)
{
    StartWithFake();
    Outcome first;
    Request(first);
    const auto state = AnswerWithAd();
    EXPECT_EQ(state->shows, 1);
    FakeAdMobAd* failed = ad;
    failed->OnAdFullScreenContentFailed.Raise("Internal error");
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(first.rewards, 0);
    // The failed ad is kept after its close; the next request is what clears it, which is why the
    // clearing lines below follow the failure.
    EXPECT_FALSE(state->destroyed);

    Outcome second;
    Request(second);
    EXPECT_TRUE(state->destroyed);
    // The cleared ad no longer reaches the callbacks.
    failed->OnAdFullScreenContentClosed.Raise();
    EXPECT_EQ(second.closes, 0);
    EXPECT_EQ(RequestLines(),
              (std::vector<std::string>{"AdMobRewardedLoadCallback rewardedAd = FakeAd",
                                        "AddAdMobRewardedListeners",
                                        "OnAdMobRewardedFailedToShow error:Internal error",
                                        "ClearAdMobRewardedAd", "RemoveAdMobRewardedListeners"}));
    EXPECT_EQ(fake->loads.size(), 2u);
}

TEST_F(AdManagerFakeAdMobTest, AClosedEventAfterTheRewardDoesNotReachTheClosedCallback)
{
    StartWithFake();
    Outcome outcome;
    Request(outcome);
    const auto state = AnswerWithAd();
    FakeAdMobAd* shown = ad;
    shown->OnAdFullScreenContentOpened.Raise();
    shown->OnAdPaid.Raise();
    state->onReward("Reward");
    // The reward has already ended the request and removed the listeners, so this event calls
    // nothing and leaves no OnAdMobRewardedClosed line.
    shown->OnAdFullScreenContentClosed.Raise();
    EXPECT_EQ(outcome.rewards, 1);
    EXPECT_EQ(outcome.closes, 0);
    EXPECT_TRUE(state->destroyed);
    EXPECT_EQ(RequestLines(),
              (std::vector<std::string>{"AdMobRewardedLoadCallback rewardedAd = FakeAd",
                                        "AddAdMobRewardedListeners", "OnAdMobRewardedOpened",
                                        "OnAdMobRewardedPaid", "OnAdMobRewardedGainedReward reward = Reward",
                                        "ClearAdMobRewardedAd", "RemoveAdMobRewardedListeners"}));
}

TEST_F(AdManagerFakeAdMobTest, ALoadWithNeitherAdNorErrorFallsThroughToYandex)
{
    settings.simulatedAdResult = "close";
    StartWithFake();
    Outcome outcome;
    Request(outcome);
    // Neither an ad nor an error counts as a failed load, and the message names the missing ad.
    fake->loads.back()(nullptr, nullptr);
    Frames(kWholeRequest);
    EXPECT_EQ(outcome.closes, 1);
    const std::vector<std::string> lines = RequestLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "AdMobRewardedLoadCallback rewardedAd = ");
    EXPECT_EQ(lines[1], "OnAdMobRewardedFailedToLoad message: rewardedAd is null");
    EXPECT_EQ(lines[2], "AddYandexRewardedListeners");
    EXPECT_EQ(lines.back(), "ClearYandexRewardedAd");
}

TEST_F(AdManagerFakeAdMobTest, ALoadErrorCarriesItsMessage)
{
    settings.simulatedAdResult = "nofill";
    StartWithFake();
    Outcome outcome;
    Request(outcome);
    const std::string error = "Network error";
    fake->loads.back()(nullptr, &error);
    EXPECT_EQ(RequestLines().at(1), "OnAdMobRewardedFailedToLoad message: Network error");
}

TEST_F(AdManagerFakeAdMobTest, TheNetworksOwnTextsAreCutTo200CharactersInTheLines)
{
    const std::string endless(5000, 'x');
    // 5000 characters come out as 203, the first 200 and three dots. The limit is checked on each
    // text the fake network supplies: the start-up status, the load error, the ad's name, the show
    // error and the reward.
    const std::string cut = std::string(200, 'x') + "...";
    StartWithFake(endless);
    EXPECT_EQ(AdLines(debug).at(1), "AdMobInitializer > OnAdMobInitializationCompleted() status = " + cut);

    Outcome failed;
    Request(failed);
    fake->loads.back()(nullptr, &endless);
    EXPECT_EQ(RequestLines().at(1), "OnAdMobRewardedFailedToLoad message: " + cut);
    // Lets Yandex finish the failed request first; its lines would otherwise mix into those read
    // after the new mark.
    Frames(kWholeRequest);

    lineMark = AdLines(debug).size();
    Outcome unshown;
    Request(unshown);
    AnswerWithAd(endless);
    ad->OnAdFullScreenContentFailed.Raise(endless);
    Outcome rewarded;
    Request(rewarded);
    const auto state = AnswerWithAd();
    state->onReward(endless);
    const std::vector<std::string> lines = RequestLines();
    EXPECT_EQ(lines.at(0), "AdMobRewardedLoadCallback rewardedAd = " + cut);
    // Searched for rather than indexed, because the second request adds the lines that clear the
    // failed ad in between.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OnAdMobRewardedFailedToShow error:" + cut), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OnAdMobRewardedGainedReward reward = " + cut),
              lines.end());
    EXPECT_EQ(rewarded.rewards, 1);
}

TEST_F(AdManagerFakeAdMobTest, ALoadThatAnswersAfterTheTimeLimitIsDroppedUnshown)
{
    settings.rewardedAdTimeout = 2.0;
    StartWithFake();
    Outcome outcome;
    Request(outcome);
    Seconds(2.1);
    ASSERT_EQ(outcome.closes, 1);
    // The answer comes 0.1 s after the limit. The ad must be destroyed without being shown, since
    // its request has already been reported as closed.
    const auto state = AnswerWithAd();
    EXPECT_EQ(state->shows, 0);
    EXPECT_TRUE(state->destroyed);
    EXPECT_EQ(outcome.closes + outcome.rewards, 1);
    EXPECT_EQ(RequestLines().back(), "AdMobRewardedLoadCallback after its request ended: dropped");
}

TEST_F(AdManagerFakeAdMobTest, AVideoThatNeverOpenedAndRewardsAfterTheTimeLimitPaysNothing)
{
    settings.rewardedAdTimeout = 2.0;
    StartWithFake();
    Outcome outcome;
    Request(outcome);
    // The ad has been told to show but raises no opened event, so the limit keeps running and ends
    // the request.
    const auto state = AnswerWithAd();
    FakeAdMobAd* shown = ad;
    Seconds(2.1);
    ASSERT_EQ(outcome.closes, 1);
    EXPECT_TRUE(state->destroyed) << "the limit clears the ad";
    state->onReward("Reward");
    shown->OnAdFullScreenContentClosed.Raise();
    Seconds(2.0);
    EXPECT_EQ(outcome.rewards, 0);
    EXPECT_EQ(outcome.closes, 1);
}

TEST_F(AdManagerFakeAdMobTest, AVideoOnScreenLongerThanTheTimeLimitStillPays)
{
    settings.rewardedAdTimeout = 2.0;
    StartWithFake();
    Outcome outcome;
    Request(outcome);
    const auto state = AnswerWithAd();
    // The opened event is what lifts the limit: 30 s on screen is fifteen times the 2 s allowed,
    // and the request is still open for its reward.
    ad->OnAdFullScreenContentOpened.Raise();
    Seconds(30.0);
    EXPECT_EQ(outcome.closes, 0) << "a video being watched is not cut off";
    state->onReward("Reward");
    EXPECT_EQ(outcome.rewards, 1);
    EXPECT_EQ(outcome.closes, 0);
}

TEST_F(AdManagerFakeAdMobTest, ARewardAfterTheCloseIsPaidOnceAndNoCloseFollows)
{
    StartWithFake();
    Outcome outcome;
    Request(outcome);
    const auto state = AnswerWithAd();
    ad->OnAdFullScreenContentOpened.Raise();
    ad->OnAdFullScreenContentClosed.Raise();
    EXPECT_FALSE(state->destroyed) << "the ad waits for its reward";
    // Halfway through the wait neither outcome is out: a close reported now could not be taken
    // back when the reward comes.
    Seconds(Services::AdManager::kLateRewardWait / 2.0);
    EXPECT_EQ(outcome.rewards + outcome.closes, 0) << "the loading popup waits for the reward";
    state->onReward("Reward");
    // The repeated reward must not pay again, as the first has ended the request.
    state->onReward("Reward");
    Seconds(3.0);
    EXPECT_EQ(outcome.rewards, 1);
    EXPECT_EQ(outcome.closes, 0);
    EXPECT_TRUE(state->destroyed);
}

TEST_F(AdManagerFakeAdMobTest, ACloseWithNoRewardAfterItEndsAsClosedOnceTheWaitIsOver)
{
    StartWithFake();
    Outcome outcome;
    Request(outcome);
    const auto state = AnswerWithAd();
    ad->OnAdFullScreenContentOpened.Raise();
    ad->OnAdFullScreenContentClosed.Raise();
    // kLateRewardFrames is the wait in frames plus one, so this stops one frame before the wait is
    // over and the two frames after it end one past.
    Frames(kLateRewardFrames - 2);
    EXPECT_EQ(outcome.closes, 0);
    Frames(2);
    EXPECT_EQ(outcome.closes, 1);
    EXPECT_TRUE(state->destroyed);
    state->onReward("Reward");
    EXPECT_EQ(outcome.rewards, 0) << "too late: the request has ended";
}

TEST_F(AdManagerFakeAdMobTest, AnEventOfAnEarlierRequestNeverReachesTheCurrentOne)
{
    StartWithFake();
    Outcome first;
    Request(first);
    const auto old = AnswerWithAd();
    Outcome second;
    // Starts while the first ad has given no outcome yet; from here on, events of that ad belong
    // to no open request.
    Request(second);
    // The first request's video pays late, as if it were still on screen.
    old->onReward("Reward");
    EXPECT_EQ(second.rewards, 0);
    const auto current = AnswerWithAd();
    current->onReward("Reward");
    EXPECT_EQ(second.rewards, 1);
    EXPECT_EQ(first.rewards + first.closes, 0);
}
