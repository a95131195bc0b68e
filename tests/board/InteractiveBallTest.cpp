/*
 * Checks that a ball turns pointer events into interactions, first by calling the handlers
 * directly and then by sending pointer input through the runtime. In the second test two balls lie
 * apart and each counts its own interactions, so a touch and a drag can be traced from one to the
 * other.
 */
#include "board/InteractiveBall.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

class InteractiveBallTest : public Support::RuntimeFixture
{
};

TEST_F(InteractiveBallTest, EachPointerEventRaisesOneInteraction)
{
    auto& ball = MakeObject("Ball");
    auto& receiver = ball.AddComponent<Gameplay::InteractiveBall>();
    int count = 0;
    auto connection = receiver.OnInteract.Subscribe([&] { ++count; });
    const Engine::PointerEventData data;
    const std::function<void()> events[] = {
        [&] { receiver.OnPointerEnter(data); }, [&] { receiver.OnPointerDown(data); },
        [&] { receiver.OnPointerClick(data); }, [&] { receiver.OnBeginDrag(data); },
        [&] { receiver.OnSelect(data); },
    };
    int expected = 0;
    for (const auto& event : events)
    {
        event();
        // The expected count goes up by one per event, so a handler that raises nothing or raises
        // twice fails at its own step.
        EXPECT_EQ(count, ++expected);
    }
}

TEST_F(InteractiveBallTest, ATouchAndADragAcrossReachTheBallsUnderThePointer)
{
    // Two squares 100 wide, centred at x -100 and 100, which leaves a gap of 100 between them; the
    // pointer can be over just one at a time.
    auto& first = MakeObject("First");
    first.rectTransform().SetCentered({100.0f, 100.0f});
    first.rectTransform().SetAnchoredPosition({-100.0f, 0.0f});
    first.AddComponent<Engine::Image>();
    auto& second = MakeObject("Second");
    second.rectTransform().SetCentered({100.0f, 100.0f});
    second.rectTransform().SetAnchoredPosition({100.0f, 0.0f});
    second.AddComponent<Engine::Image>();
    int firstCount = 0;
    int secondCount = 0;
    auto a = first.AddComponent<Gameplay::InteractiveBall>().OnInteract.Subscribe([&] { ++firstCount; });
    auto b = second.AddComponent<Gameplay::InteractiveBall>().OnInteract.Subscribe([&] { ++secondCount; });

    // Hovering with the button up selects nothing.
    runtime.input().QueuePointerMove(first.rectTransform().WorldPosition());
    // Queued input is handled when a frame runs, so each step is followed by one frame before its
    // count is read.
    Frames(1);
    EXPECT_EQ(firstCount, 0);

    runtime.input().QueuePointerDown(first.rectTransform().WorldPosition());
    Frames(1);
    // At least one, not exactly one: several of the events in the test above can arise from a
    // single touch, and each raises its own interaction.
    EXPECT_GE(firstCount, 1);
    // The button is still down, so this move is a drag onto the second ball.
    runtime.input().QueuePointerMove(second.rectTransform().WorldPosition());
    Frames(1);
    EXPECT_GE(secondCount, 1);
    runtime.input().QueuePointerUp(second.rectTransform().WorldPosition());
    Frames(1);
}

} // namespace
