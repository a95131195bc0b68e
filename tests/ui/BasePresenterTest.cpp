/*
 * Follows a pop-up through its life: it is instantiated from a template under the pop-up holder,
 * given its controller by Setup, then shown and closed. Most checks look at the state right after
 * a call. Time is advanced only where a slide has to finish before the pop-up is deactivated and
 * its callback runs.
 */
#include "UiTestScene.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace
{

using UISystem::AnimationType;
using UiTest::SlidingPopUp;
using UiTest::Template;

class BasePresenterTest : public UiTest::UiScene
{
protected:
    // Instantiates the template directly, without asking the controller to show it, so each test
    // can change the pop-up first and call Setup itself.
    SlidingPopUp& Make(AnimationType type, float duration)
    {
        Build({}, {Template<SlidingPopUp>(type, duration)});
        Engine::GameObject& object = ui->popUps.front().Instantiate(runtime, &ui->popUpsHolder->gameObject());
        return *object.GetComponent<SlidingPopUp>();
    }
};

TEST_F(BasePresenterTest, TypeNameIsTheShortNameOfTheConcreteClass)
{
    SlidingPopUp& popUp = Make(AnimationType::None, 0.0f);
    EXPECT_EQ(popUp.TypeName(), "SlidingPopUp");
}

TEST_F(BasePresenterTest, ShowLogsTheRecordTypeAndActivates)
{
    struct Case
    {
        std::shared_ptr<const UISystem::CustomPresenterData> data;
        const char* line;
    };
    // The log names the record's actual class even though it is passed as a pointer to the base;
    // with no record, nothing follows the colons.
    const Case cases[] = {
        {nullptr, "SlidingPopUp's data :: "},
        {std::make_shared<UISystem::CustomPresenterData>(), "SlidingPopUp's data :: CustomPresenterData"},
        {UiTest::Tagged(3), "SlidingPopUp's data :: TaggedData"},
    };
    SlidingPopUp& popUp = Make(AnimationType::None, 0.0f);
    popUp.Setup(popUps());
    for (const Case& c : cases)
    {
        // Switched off before each case, so that being active afterwards is the work of this Show
        // and not of the one before.
        popUp.gameObject().SetActive(false);
        Engine::LogCapture log;
        popUp.Show(c.data.get(), {});
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, c.line)) << c.line;
        EXPECT_TRUE(popUp.gameObject().activeSelf());
    }
}

TEST_F(BasePresenterTest, SetupFitsTheContentIntoTheSafeAreaAndStoresTheControllerAndAlpha)
{
    // The area starts at y = 96 and is 1728 high, so its top is at 1824. Divided by the height of
    // 1920, the anchors become 0.05 and 0.95.
    runtime.screen().SetSafeArea({0.0f, 96.0f, 1080.0f, 1728.0f});
    SlidingPopUp& popUp = Make(AnimationType::VerticalUp, 0.5f);
    popUp.animation.bgImage->SetAlpha(0.4f);
    popUp.Setup(popUps());
    EXPECT_EQ(popUp.controller(), &popUps());
    EXPECT_FLOAT_EQ(popUp.animation.bgAlpha, 0.4f);
    EXPECT_FLOAT_EQ(popUp.baseContainer->anchorMin().y, 96.0f / 1920.0f);
    EXPECT_FLOAT_EQ(popUp.baseContainer->anchorMax().y, 1824.0f / 1920.0f);
}

TEST_F(BasePresenterTest, CloseDeactivatesThenCallsBackAtOnceOrAfterTheSlide)
{
    struct Case
    {
        AnimationType type;
        float duration;
        bool atOnce;
    };
    // Type None closes at once whatever its duration, and so does a slide of no length; only a
    // slide that takes time delays the callback.
    const Case cases[] = {
        {AnimationType::None, 0.5f, true},
        {AnimationType::VerticalDown, 0.0f, true},
        {AnimationType::VerticalDown, 0.5f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        SlidingPopUp& popUp = Make(c.type, c.duration);
        popUp.Setup(popUps());
        popUp.Show(nullptr, {});
        // Outlasts the 0.5 s opening slide, so the close starts from a pop-up at rest.
        Seconds(0.6);
        bool closed = false;
        popUp.Close(
            [&]
            {
                closed = true;
                // Checked inside the callback, because afterwards the order of the two steps could
                // no longer be seen.
                EXPECT_FALSE(popUp.gameObject().activeSelf()) << "deactivated before the callback";
            });
        // No frame has run since Close, so this tells a callback made within the call from one
        // made by the animation.
        EXPECT_EQ(closed, c.atOnce);
        EXPECT_EQ(popUp.gameObject().activeSelf(), !c.atOnce);
        Seconds(0.6);
        EXPECT_TRUE(closed);
        popUp.gameObject().Destroy();
    }
}

} // namespace
