/*
 * Checks the controller behind the popup and view stacks, which makes presenters from templates
 * and shows, closes, reuses and deletes them. A shown presenter is in the opened list; the
 * controller's Close moves it to the closed list at once, while the slide still runs, and a later
 * Show takes it back from there. Showing a type that is already open closes and reopens the same
 * instance with the new record. The view template has no animation and the popups slide, so both
 * immediate and delayed callbacks are covered, with AfterSlide between steps.
 */
#include "UiTestScene.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace
{

using UISystem::AnimationType;
using UiTest::OtherPopUp;
using UiTest::PlainView;
using UiTest::SlidingPopUp;
using UiTest::Tagged;
using UiTest::Template;

constexpr float kSlide = 0.5f;

class PresentControllerTest : public UiTest::UiScene
{
protected:
    void SetUp() override
    {
        Build({Template<PlainView>(AnimationType::None, 0.0f)},
              {Template<SlidingPopUp>(AnimationType::VerticalUp, kSlide),
               Template<OtherPopUp>(AnimationType::HorizontalLeft, kSlide)});
    }

    // Long enough for any open or close slide of these templates to end.
    void AfterSlide() { Seconds(kSlide + 0.05); }
};

TEST_F(PresentControllerTest, ShowMakesAnInstanceUnderTheHolderAndReusesItAfterClose)
{
    auto* first = popUps().Show<SlidingPopUp>(Tagged(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().parent(), &ui->popUpsHolder->gameObject());
    EXPECT_TRUE(first->gameObject().activeInHierarchy());
    EXPECT_TRUE(popUps().IsOpened<SlidingPopUp>());
    AfterSlide();

    popUps().Close<SlidingPopUp>();
    EXPECT_TRUE(Contains(popUps().closed(), first));
    EXPECT_TRUE(popUps().opened().empty());
    AfterSlide();
    EXPECT_FALSE(first->gameObject().activeSelf());

    auto* again = popUps().Show<SlidingPopUp>(Tagged(2));
    EXPECT_EQ(again, first);
    EXPECT_EQ(ui->popUpsHolder->gameObject().childCount(), 1);
    EXPECT_TRUE(popUps().closed().empty());
    // Two setups on one instance: each Show passes the reused presenter a record, and the tags
    // give the order.
    EXPECT_EQ(first->setups, 2);
    EXPECT_EQ(first->shownTags, (std::vector<int>{1, 2}));
}

TEST_F(PresentControllerTest, ShowOfAnOpenTypeClosesItAndReopensWithTheNewRecordOnTop)
{
    auto* popUp = popUps().Show<SlidingPopUp>(Tagged(1));
    auto* other = popUps().Show<OtherPopUp>();
    AfterSlide();
    int opened = 0;
    // The open popup is not refreshed in place: this call starts its close, and the new record
    // reaches it only when that slide has ended.
    EXPECT_EQ(popUps().Show<SlidingPopUp>(
                  Tagged(2), [&] { ++opened; }, true),
              popUp);
    // Nothing is closed for the previous one: the last opened is of another type but the
    // reopened one keeps its place in the list.
    EXPECT_EQ(popUps().opened().size(), 1u);
    EXPECT_EQ(popUps().opened().front(), popUp);
    EXPECT_TRUE(Contains(popUps().closed(), other));
    EXPECT_EQ(popUp->shownTags, (std::vector<int>{1}));

    AfterSlide(); // the close
    EXPECT_EQ(popUp->shownTags, (std::vector<int>{1, 2}));
    EXPECT_EQ(opened, 0);
    AfterSlide(); // the open
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(popUp->gameObject().activeSelf());
    // The other popup is closed but still a child of the holder, so the last index has to be
    // reached by moving the reopened one.
    EXPECT_EQ(popUp->gameObject().GetSiblingIndex(), ui->popUpsHolder->gameObject().childCount() - 1);
    EXPECT_EQ(ui->popUpsHolder->gameObject().childCount(), 2);
}

TEST_F(PresentControllerTest, ClosePreviousClosesOnlyALastPresenterOfAnotherType)
{
    struct Case
    {
        const char* name;
        bool closePrevious;
        bool showOtherFirst;
        bool previousStaysOpen;
    };
    const Case cases[] = {
        {"another type, closePrevious", true, true, false},
        {"another type, no closePrevious", false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* other = popUps().Show<OtherPopUp>();
        AfterSlide();
        popUps().Show<SlidingPopUp>({}, {}, c.closePrevious);
        EXPECT_EQ(popUps().IsOpened<OtherPopUp>(), c.previousStaysOpen);
        EXPECT_EQ(Contains(popUps().closed(), other), !c.previousStaysOpen);
        AfterSlide();
        EXPECT_EQ(other->gameObject().activeSelf(), c.previousStaysOpen);
        // Delete finds an instance whether it is open or closed, so one pair of calls clears up
        // after both cases and the next starts with new copies.
        popUps().Delete<OtherPopUp>();
        popUps().Delete<SlidingPopUp>();
        Frames(1);
    }
}

TEST_F(PresentControllerTest, ShowingTheSameTypeWithClosePreviousReopensWithoutClosingAnythingFirst)
{
    auto* popUp = popUps().Show<SlidingPopUp>(Tagged(1));
    AfterSlide();
    popUps().Show<SlidingPopUp>(Tagged(2), {}, true);
    EXPECT_TRUE(popUps().closed().empty());
    EXPECT_EQ(popUps().opened().size(), 1u);
    // One slide for the close and one for the reopening.
    AfterSlide();
    AfterSlide();
    EXPECT_EQ(popUp->shownTags, (std::vector<int>{1, 2}));
    EXPECT_TRUE(popUps().IsOpened<SlidingPopUp>());
}

TEST_F(PresentControllerTest, TheViewStackReopensTheSameScreenForEveryLevel)
{
    auto* view = viewStack().Show<PlainView>(Tagged(1));
    for (int level = 2; level <= 4; ++level)
    {
        // No time passes between the shows: without animation the close and the reopening both end
        // inside the call, so the four tags are there at once.
        EXPECT_EQ(viewStack().Show<PlainView>(Tagged(level)), view);
    }
    EXPECT_EQ(ui->viewsHolder->gameObject().childCount(), 1);
    EXPECT_EQ(view->shownTags, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(viewStack().IsOpened<PlainView>());
    // The stacks are apart: a popup type is unknown to the view stack.
    Engine::LogCapture log;
    EXPECT_EQ(viewStack().Show<SlidingPopUp>(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Show :: SlidingPopUp  Not found!"));
}

TEST_F(PresentControllerTest, OnShowRunsOnceWhenTheOpenSlideEndsAndAtOnceWithoutAnimation)
{
    int popUpOpened = 0;
    popUps().Show<SlidingPopUp>({}, [&] { ++popUpOpened; });
    EXPECT_EQ(popUpOpened, 0);
    // Half way through the slide, at 0.25 s, the callback must not have come yet.
    Seconds(kSlide * 0.5);
    EXPECT_EQ(popUpOpened, 0);
    AfterSlide();
    EXPECT_EQ(popUpOpened, 1);

    int viewOpened = 0;
    viewStack().Show<PlainView>({}, [&] { ++viewOpened; });
    EXPECT_EQ(viewOpened, 1);
    // The extra second would expose a callback that is called again later.
    Seconds(1.0);
    EXPECT_EQ(popUpOpened, 1);
    EXPECT_EQ(viewOpened, 1);
}

TEST_F(PresentControllerTest, ShowFindsNothingWithoutCallingBack)
{
    // Builds the scene again with no view templates and a single popup template, because the two
    // lookups fail differently: an empty list is silent, a list without the type logs an error.
    Build({}, {Template<SlidingPopUp>(AnimationType::None, 0.0f)});
    Engine::LogCapture log;
    bool called = false;
    EXPECT_EQ(viewStack().Show<PlainView>({}, [&] { called = true; }), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "an empty template list is not an error";
    EXPECT_EQ(popUps().Show<OtherPopUp>({}, [&] { called = true; }), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Show :: OtherPopUp  Not found!"));
    Seconds(1.0);
    EXPECT_FALSE(called);
    EXPECT_TRUE(popUps().opened().empty());
}

TEST_F(PresentControllerTest, CloseOfATypeThatIsNotOpenLogsAndDoesNotCallBack)
{
    Engine::LogCapture log;
    bool called = false;
    popUps().Close<SlidingPopUp>([&] { called = true; });
    EXPECT_TRUE(log.Lines().empty()) << "nothing open: silent";

    auto* other = popUps().Show<OtherPopUp>();
    popUps().Close<SlidingPopUp>([&] { called = true; });
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Close :: SlidingPopUp  Not found!"));

    // Closed by itself: still listed as open but hidden, so it counts as not opened.
    other->Close({});
    AfterSlide();
    log.Clear();
    popUps().Close<OtherPopUp>([&] { called = true; });
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Close :: OtherPopUp  Not found!"));
    EXPECT_FALSE(popUps().IsOpened<OtherPopUp>());
    // The opened list can hold a hidden presenter, so its size does not tell how many are shown;
    // IsOpened does take that into account.
    EXPECT_EQ(popUps().opened().size(), 1u);
    Seconds(1.0);
    EXPECT_FALSE(called);
}

// Closing a presenter directly leaves the controller's lists as they were: the hidden one stays at
// the back of the opened list, where CloseLast meets it and goes no further. As it never reached
// the closed list, Show does not take it back and makes a second copy.
TEST_F(PresentControllerTest, APresenterClosedByItselfIsNotReusedAndBlocksCloseLast)
{
    auto* first = popUps().Show<OtherPopUp>();
    AfterSlide();
    first->Close({});
    AfterSlide();
    bool called = false;
    popUps().CloseLast([&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(popUps().opened().back(), first);

    auto* second = popUps().Show<OtherPopUp>();
    EXPECT_NE(second, first);
    EXPECT_EQ(popUps().opened().size(), 2u);
}

TEST_F(PresentControllerTest, CloseLastClosesTheNewestAndAnUnanimatedOneCallsBackAtOnce)
{
    auto* view = viewStack().Show<PlainView>();
    bool viewClosed = false;
    viewStack().CloseLast(
        [&]
        {
            viewClosed = true;
            // The presenter is already hidden when its close callback runs.
            EXPECT_FALSE(view->gameObject().activeSelf());
        });
    EXPECT_TRUE(viewClosed);
    EXPECT_TRUE(Contains(viewStack().closed(), view));
    EXPECT_TRUE(viewStack().opened().empty());

    popUps().Show<SlidingPopUp>();
    auto* newest = popUps().Show<OtherPopUp>();
    AfterSlide();
    bool closed = false;
    popUps().CloseLast([&] { closed = true; });
    EXPECT_TRUE(Contains(popUps().closed(), newest));
    EXPECT_FALSE(closed);
    AfterSlide();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(popUps().IsOpened<SlidingPopUp>());
}

TEST_F(PresentControllerTest, DeleteDestroysTheOpenOrElseTheClosedInstance)
{
    auto* open = popUps().Show<SlidingPopUp>();
    popUps().Delete<SlidingPopUp>();
    // The destroyed mark is set before any further frame has run, and the presenter is in neither
    // list.
    EXPECT_TRUE(open->gameObject().isDestroyed());
    EXPECT_TRUE(popUps().opened().empty());
    EXPECT_TRUE(popUps().closed().empty());
    Frames(1);

    auto* closed = popUps().Show<OtherPopUp>();
    popUps().Close<OtherPopUp>();
    AfterSlide();
    // Another popup is open now, so Delete has to look past the opened list to find the closed
    // one.
    popUps().Show<SlidingPopUp>();
    popUps().Delete<OtherPopUp>();
    EXPECT_TRUE(closed->gameObject().isDestroyed());
    EXPECT_TRUE(popUps().closed().empty());
    EXPECT_TRUE(popUps().IsOpened<SlidingPopUp>());
    Frames(1);

    // A new copy is made after a delete.
    EXPECT_NE(popUps().Show<OtherPopUp>(), nullptr);

    Engine::LogCapture log;
    viewStack().Delete<PlainView>();
    // Delete reports a missing type with the same Close wording.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Close :: PlainView  Not found!"));
}

TEST_F(PresentControllerTest, ShowingAgainDuringACloseCancelsThatCloseSoThePresenterStaysShown)
{
    auto* popUp = popUps().Show<SlidingPopUp>(Tagged(1));
    AfterSlide();
    bool closed = false;
    popUps().Close<SlidingPopUp>([&] { closed = true; });
    // The close is half done here, 0.25 s of 0.5 s, so the presenter is still sliding when Show
    // arrives.
    Seconds(kSlide * 0.5);
    EXPECT_EQ(popUps().Show<SlidingPopUp>(Tagged(2)), popUp);
    // The pending close has ended now, with its callback, before the new show.
    EXPECT_TRUE(closed);
    AfterSlide();
    AfterSlide();
    EXPECT_TRUE(popUp->gameObject().activeSelf());
    EXPECT_TRUE(popUps().IsOpened<SlidingPopUp>());
    EXPECT_EQ(popUp->shownTags, (std::vector<int>{1, 2}));
    // Both values must be back at rest; a show that took the half-finished close as its starting
    // point could leave the panel off centre or the dimming too weak.
    EXPECT_FLOAT_EQ(popUp->animation.bgImage->alpha(), UiTest::kDimming);
    EXPECT_EQ(popUp->animation.animatedContainer->anchoredPosition(), Engine::Vector2::Zero());
}

TEST_F(PresentControllerTest, ShowingAgainInTheFrameOfTheCloseAlsoKeepsThePresenterShown)
{
    auto* popUp = popUps().Show<SlidingPopUp>();
    AfterSlide();
    popUps().Close<SlidingPopUp>();
    // No frame runs between the two calls, so the close has had no time to move anything when the
    // show comes.
    popUps().Show<SlidingPopUp>();
    AfterSlide();
    AfterSlide();
    EXPECT_TRUE(popUp->gameObject().activeSelf());
    EXPECT_TRUE(popUps().IsOpened<SlidingPopUp>());
}

TEST_F(PresentControllerTest, AReopenedPresenterKeepsItsBackground)
{
    auto* popUp = popUps().Show<SlidingPopUp>(Tagged(1));
    AfterSlide();
    for (int i = 0; i < 3; ++i)
    {
        popUps().Show<SlidingPopUp>(Tagged(2 + i));
        AfterSlide();
        AfterSlide();
        // bgAlpha has to keep the full dimming. Three rounds in a row would show it sinking if a
        // reopening took it from a half-faded image.
        EXPECT_FLOAT_EQ(popUp->animation.bgAlpha, UiTest::kDimming);
        EXPECT_FLOAT_EQ(popUp->animation.bgImage->alpha(), UiTest::kDimming);
    }
}

TEST_F(PresentControllerTest, OpenedTypeNamesListTheShownPresentersOldestFirst)
{
    popUps().Show<SlidingPopUp>();
    popUps().Show<OtherPopUp>();
    EXPECT_EQ(popUps().OpenedTypeNames(), (std::vector<std::string>{"SlidingPopUp", "OtherPopUp"}));
    // The name leaves the list at once, before the slide out has ended.
    popUps().CloseLast();
    EXPECT_EQ(popUps().OpenedTypeNames(), (std::vector<std::string>{"SlidingPopUp"}));
}

} // namespace

namespace
{

TEST_F(PresentControllerTest, EscapeClosesOnlyThePopUpOpenedLast)
{
    popUps().Show<SlidingPopUp>();
    popUps().Show<OtherPopUp>();
    AfterSlide();

    // The key is only queued here; the frame that follows delivers it, and one press closes one
    // popup.
    runtime.input().QueueKey(Engine::Key::Escape);
    Frames(1);
    AfterSlide();

    EXPECT_FALSE(popUps().IsOpened<OtherPopUp>());
    EXPECT_TRUE(popUps().IsOpened<SlidingPopUp>());
}

} // namespace
