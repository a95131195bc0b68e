/*
 * Pins down the arithmetic of UISafeAreaFitter by comparing a rectangle's anchors, position and
 * log line with values worked out by hand. Each test sets the screen and safe area through one
 * helper, calls the fitter, then checks what changed and often what had to stay. Fitting rewrites
 * anchors, all of them or one edge's, while moving shifts the anchored position and leaves the
 * anchors alone.
 */
#include "support/RuntimeFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "ui/UISafeAreaFitter.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Rect;
using Engine::Vector2;
using UISystem::FitmentType;
using UISystem::UISafeAreaFitter;

class UISafeAreaFitterTest : public Support::RuntimeFixture
{
protected:
    // Sets up the screen and returns a fresh rectangle in a known state. The anchors start away
    // from 0 and 1 and the position away from zero, so an edge that was wrongly touched shows up.
    // The object's name matters too, because the expected log lines contain "Content".
    Engine::RectTransform& Screen(int width, int height, Rect safe)
    {
        runtime.screen().SetSize(width, height);
        runtime.screen().SetSafeArea(safe);
        Engine::RectTransform& rect = MakeObject("Content").rectTransform();
        rect.SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
        rect.SetAnchoredPosition({5.0f, 7.0f});
        return rect;
    }
};

TEST_F(UISafeAreaFitterTest, WholeFitSetsTheAnchorsToTheSafeAreaAndLogsIt)
{
    Engine::RectTransform& rect = Screen(1080, 2340, {0, 0, 1080, 2250});
    Engine::LogCapture log;
    UISafeAreaFitter::FitInSafeArea(rect);
    EXPECT_EQ(rect.anchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(rect.anchorMax().x, 1.0f);
    // The safe area starts at y = 0 and is 2250 high, so the top anchor is 2250 / 2340, about
    // 0.962, and the remaining 90 pixels stay free above it.
    EXPECT_FLOAT_EQ(rect.anchorMax().y, 2250.0f / 2340.0f);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(5.0f, 7.0f)) << "offsets are not touched";
    EXPECT_TRUE(log.Contains(
        Engine::LogLevel::Info,
        "Safe area applied to Content: x=0, y=0, w=1080, h=2250 on full extents w=1080, h=2340"));
}

TEST_F(UISafeAreaFitterTest, OneEdgeOperationsDoNothingWhenTheSafeAreaFillsADirection)
{
    const Rect cases[] = {
        {0, 0, 1080, 2250},  // as wide as the screen
        {88, 0, 2164, 1920}, // as high as the screen (on a 1080-wide screen, wider too)
        {0, 0, 1080, 1920},  // the whole screen
    };
    for (const Rect& safe : cases)
    {
        Engine::RectTransform& rect = Screen(1080, 2340, safe);
        // A new capture for each case keeps the emptiness check below limited to that case's
        // calls.
        Engine::LogCapture log;
        for (FitmentType type :
             {FitmentType::Left, FitmentType::Right, FitmentType::Top, FitmentType::Bottom})
        {
            // The offset is deliberately not zero: it shows that an offset alone neither moves an
            // edge nor writes a log line here.
            UISafeAreaFitter::FitInSafeArea(rect, type, 10.0f);
            UISafeAreaFitter::MoveInSafeArea(rect, type, 10.0f);
        }
        EXPECT_EQ(rect.anchorMin(), Vector2(0.1f, 0.2f));
        EXPECT_EQ(rect.anchorMax(), Vector2(0.9f, 0.8f));
        EXPECT_EQ(rect.anchoredPosition(), Vector2(5.0f, 7.0f));
        EXPECT_TRUE(log.Lines().empty());
    }
}

// Unlike the one-edge operations, the whole fit has no early exit for a full safe area: it still
// sets the anchors, to 0 and 1, and still logs one line.
TEST_F(UISafeAreaFitterTest, WholeFitOfAFullSafeAreaCoversTheScreen)
{
    Engine::RectTransform& rect = Screen(1080, 1920, {0, 0, 1080, 1920});
    Engine::LogCapture log;
    UISafeAreaFitter::FitInSafeArea(rect);
    EXPECT_EQ(rect.anchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect.anchorMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(UISafeAreaFitterTest, OneEdgeFitMovesOnlyThatAnchorInByHalfTheUnsafeExtentLessTheOffset)
{
    // Landscape phone with a notch on the left: 88 px unsafe on each side horizontally, 40 px vertically.
    struct Case
    {
        FitmentType type;
        float offset;
        Vector2 min;
        Vector2 max;
        const char* logged;
    };
    // Safe extent plus half the unsafe extent. Across, 2340 - 2164 = 176, half is 88, giving 2252;
    // upward, 1080 - 1040 = 40, half is 20, giving 1060. Right and top anchors are this extent
    // plus the offset over the screen size; left and bottom anchors are 1 minus that, so the
    // bottom case gives 1 - 1040 / 1080, about 0.037.
    const float w = 2164.0f + 88.0f;
    const float h = 1040.0f + 20.0f;
    const Case cases[] = {
        {FitmentType::Left, 0.0f, {1.0f - w / 2340.0f, 0.2f}, {0.9f, 0.8f}, "x=88, y=0, w=2252, h=1060"},
        {FitmentType::Right, 10.0f, {0.1f, 0.2f}, {(w + 10.0f) / 2340.0f, 0.8f}, "x=88, y=0, w=2262, h=1060"},
        {FitmentType::Top, 0.0f, {0.1f, 0.2f}, {0.9f, h / 1080.0f}, "x=88, y=0, w=2252, h=1060"},
        {FitmentType::Bottom,
         -20.0f,
         {0.1f, 1.0f - (h - 20.0f) / 1080.0f},
         {0.9f, 0.8f},
         "x=88, y=0, w=2252, h=1040"},
    };
    for (const Case& c : cases)
    {
        // Names the edge in a failure message, since all cases share the same checks.
        SCOPED_TRACE(static_cast<int>(c.type));
        Engine::RectTransform& rect = Screen(2340, 1080, {88, 0, 2164, 1040});
        Engine::LogCapture log;
        UISafeAreaFitter::FitInSafeArea(rect, c.type, c.offset);
        EXPECT_FLOAT_EQ(rect.anchorMin().x, c.min.x);
        EXPECT_FLOAT_EQ(rect.anchorMin().y, c.min.y);
        EXPECT_FLOAT_EQ(rect.anchorMax().x, c.max.x);
        EXPECT_FLOAT_EQ(rect.anchorMax().y, c.max.y);
        // Asserted rather than expected, because the next check reads the first line and needs it
        // to exist.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, std::string("Safe area applied to Content: ") + c.logged +
                                           " on full extents w=2340, h=1080");
    }
    // The left fit lands exactly on the notch.
    Engine::RectTransform& rect = Screen(2340, 1080, {88, 0, 2164, 1040});
    UISafeAreaFitter::FitInSafeArea(rect, FitmentType::Left, 0.0f);
    // 1 - 2252 / 2340 equals 88 / 2340 only up to float rounding, hence the tolerance.
    EXPECT_NEAR(rect.anchorMin().x, 88.0f / 2340.0f, 1e-6f);
}

TEST_F(UISafeAreaFitterTest, MoveShiftsByAQuarterOfTheUnsafeExtentPlusOneAndAHalfOffsets)
{
    struct Case
    {
        FitmentType type;
        float offset;
        Vector2 shift;
        const char* logged;
    };
    // For the right edge a quarter of 176 is 44, and one and a half offsets of 10 add 15, giving
    // 59; left is the same with the sign turned. For the bottom, 40 / 4 + 1.5 * 4 = 16 downward.
    // The logged extent is half the unsafe extent plus the offset: 88 + 10 = 98, or 20 + 4 = 24.
    const Case cases[] = {
        {FitmentType::Right, 10.0f, {59.0f, 0.0f}, "w=98, h=20"},
        {FitmentType::Left, 10.0f, {-59.0f, 0.0f}, "w=98, h=20"},
        {FitmentType::Top, 0.0f, {0.0f, 10.0f}, "w=88, h=20"},
        {FitmentType::Bottom, 4.0f, {0.0f, -16.0f}, "w=88, h=24"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        Engine::RectTransform& rect = Screen(2340, 1080, {88, 0, 2164, 1040});
        Engine::LogCapture log;
        UISafeAreaFitter::MoveInSafeArea(rect, c.type, c.offset);
        EXPECT_EQ(rect.anchoredPosition(), Vector2(5.0f, 7.0f) + c.shift);
        // A move must work through the position alone, so the lower anchor is still the one from
        // the set-up.
        EXPECT_EQ(rect.anchorMin(), Vector2(0.1f, 0.2f));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, std::string("Safe area applied to Content: x=88, y=0, ") + c.logged +
                                           " on full extents w=2340, h=1080");
    }
}

// With a zero width and height the anchors would come from a division by zero, so the fitter has
// to leave the starting values in place.
TEST_F(UISafeAreaFitterTest, AScreenWithoutSizeLeavesTheRectangleAlone)
{
    Engine::RectTransform& rect = Screen(0, 0, {0, 0, 0, 0});
    UISafeAreaFitter::FitInSafeArea(rect);
    EXPECT_EQ(rect.anchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(rect.anchorMax(), Vector2(0.9f, 0.8f));
}

} // namespace
