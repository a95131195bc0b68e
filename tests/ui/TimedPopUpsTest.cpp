// The popups whose timed steps call back their caller: closed or deleted before the steps are due,
// each still delivers every callback it owes, once and in order; to a caller that has gone, none.

#include "PopUpScene.h"

#include "ui/DailyBonusPopUp.h"
#include "ui/LevelCompletePopUp.h"
#include "ui/LevelLosePopUp.h"
#include "ui/LevelLosePopUpData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Calls = std::vector<std::string>;

struct LevelCompleteKind
{
    using PopUp = UISystem::LevelCompletePopUp;
    static std::shared_ptr<UISystem::CustomPresenterData> Record(Calls& calls)
    {
        auto data = std::make_shared<UISystem::LevelCompletePopUpData>();
        data->onAnimationEnd = [&calls] { calls.push_back("end"); };
        return data;
    }
    static Calls Owed() { return {"end"}; }
};

struct LevelLoseKind
{
    using PopUp = UISystem::LevelLosePopUp;
    static std::shared_ptr<UISystem::CustomPresenterData> Record(Calls& calls)
    {
        auto data = std::make_shared<UISystem::LevelLosePopUpData>();
        data->onFadeIn = [&calls] { calls.push_back("fadeIn"); };
        data->onAnimationEnd = [&calls] { calls.push_back("end"); };
        return data;
    }
    static Calls Owed() { return {"fadeIn", "end"}; }
};

struct DailyBonusKind
{
    using PopUp = UISystem::DailyBonusPopUp;
    static std::shared_ptr<UISystem::CustomPresenterData> Record(Calls& calls)
    {
        auto data = std::make_shared<UISystem::DailyBonusPopUpData>();
        data->collectAmount = 1;
        data->onCollect = [&calls] { calls.push_back("collect"); };
        return data;
    }
    static Calls Owed() { return {"collect"}; }
};

/** a caller that can go before the popup: its callbacks write into its own memory */
struct Receiver
{
    Calls calls;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

template <typename Kind> class TimedPopUpsTest : public UiTest::PopUpScene
{
protected:
    /** shows the popup with callbacks into the receiver and waits until just before the first step */
    void ShowFor(Receiver& receiver)
    {
        std::shared_ptr<UISystem::CustomPresenterData> record = Kind::Record(receiver.calls);
        record->receiver = receiver.alive;
        ASSERT_NE((popUps().template Show<typename Kind::PopUp>(record, {}, true)), nullptr);
        Seconds(0.5);
        ASSERT_TRUE(receiver.calls.empty()) << "no step is due yet";
    }

    void ShowAndWaitHalfASecond()
    {
        ASSERT_NE((popUps().template Show<typename Kind::PopUp>(Kind::Record(calls), {}, true)), nullptr);
        Seconds(0.5);
        ASSERT_TRUE(calls.empty()) << "no step is due yet";
    }

    Calls calls;
};

using TimedPopUps = ::testing::Types<LevelCompleteKind, LevelLoseKind, DailyBonusKind>;
TYPED_TEST_SUITE(TimedPopUpsTest, TimedPopUps);

TYPED_TEST(TimedPopUpsTest, ClosedBeforeItsStepsItStillDeliversEachCallbackOnce)
{
    this->ShowAndWaitHalfASecond();

    this->popUps().CloseLast();
    this->Seconds(1.0);
    EXPECT_EQ(this->calls, TypeParam::Owed());

    this->Seconds(3.0);
    EXPECT_EQ(this->calls, TypeParam::Owed());
}

TYPED_TEST(TimedPopUpsTest, DeletedBeforeItsStepsItStillDeliversEachCallbackOnce)
{
    this->ShowAndWaitHalfASecond();

    this->popUps().template Delete<typename TypeParam::PopUp>();
    this->Frames(2);
    EXPECT_EQ(this->calls, TypeParam::Owed());

    this->Seconds(3.0);
    EXPECT_EQ(this->calls, TypeParam::Owed());
}

// Under ASan a call into the gone receiver's memory fails the run.
TYPED_TEST(TimedPopUpsTest, AReceiverGoneBeforeTheStepsIsNotCalledByThem)
{
    auto receiver = std::make_unique<Receiver>();
    this->ShowFor(*receiver);

    receiver.reset();
    this->Seconds(4.0);
}

TYPED_TEST(TimedPopUpsTest, AReceiverGoneBeforeTheHandOverIsNotCalledByIt)
{
    auto receiver = std::make_unique<Receiver>();
    this->ShowFor(*receiver);

    this->popUps().template Delete<typename TypeParam::PopUp>();
    receiver.reset();
    this->Frames(2);
}

TYPED_TEST(TimedPopUpsTest, AReceiverThatLivesIsCalledAsWithoutOne)
{
    Receiver receiver;
    this->ShowFor(receiver);

    this->popUps().CloseLast();
    this->Seconds(1.0);
    EXPECT_EQ(receiver.calls, TypeParam::Owed());
}

} // namespace
