#include "engine/scene/RectTransform.h"

#include "engine/Runtime.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class RectTransformTest : public Support::RuntimeFixture
{
protected:
    // A 400 x 200 parent centred on the canvas (pivot in the middle).
    RectTransform& Parent()
    {
        RectTransform& rect = MakeObject("Parent").rectTransform();
        rect.SetCentered({400.0f, 200.0f});
        return rect;
    }
};

struct LayoutCase
{
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Vector2 size;
    Vector2 localPosition;
};

TEST_F(RectTransformTest, LaysOutAgainstAnchorsAndPivot)
{
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {380, 190}, {0, 0}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}, {50, 50}, {-195, -95}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {400, 40}, {0, 90}},
        {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {30, 30}, {30, 30}, {190, 0}},
        {"stretched, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {400, 200}, {-200, -100}},
    };
    RectTransform& parent = Parent();
    for (const LayoutCase& c : cases)
    {
        RectTransform& rect = MakeObject(c.name, &parent.gameObject()).rectTransform();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        ExpectNear(rect.Size(), c.size, c.name);
        ExpectNear(rect.LocalPosition(), c.localPosition, c.name);

        // Setting the local position back gives the same anchored position.
        rect.SetAnchoredPosition({});
        rect.SetLocalPosition(c.localPosition);
        ExpectNear(rect.anchoredPosition(), c.anchoredPosition, c.name);
    }
}

TEST_F(RectTransformTest, LocalRectPutsThePivotAtTheOrigin)
{
    RectTransform& rect = MakeObject("Rect").rectTransform();
    rect.SetSizeDelta({100, 40});
    rect.SetPivot({0.25f, 1.0f});
    const Engine::Rect local = rect.LocalRect();
    EXPECT_FLOAT_EQ(local.x, -25.0f);
    EXPECT_FLOAT_EQ(local.y, -40.0f);
    EXPECT_FLOAT_EQ(local.width, 100.0f);
    EXPECT_FLOAT_EQ(local.height, 40.0f);
}

TEST_F(RectTransformTest, WorldFollowsParentScaleRotationAndTheCanvas)
{
    runtime.SetWindowSize(540, 960); // canvas scale 0.5, centre of the window at (270, 480)
    RectTransform& parent = Parent();
    parent.SetAnchoredPosition({100, 0});
    parent.SetLocalScale({2, 2});
    parent.SetLocalRotation(90);
    RectTransform& child = MakeObject("Child", &parent.gameObject()).rectTransform();
    child.SetAnchoredPosition({10, 0});

    // Canvas centre (270, 480) + 100 * 0.5 on x; the child's 10 units turn to +y, doubled, halved.
    ExpectNear(parent.WorldPosition(), {320, 480}, "parent");
    ExpectNear(child.WorldPosition(), {320, 490}, "child");
    ExpectNear(child.InverseTransformPoint({320, 490}), {0, 0}, "back to local");
    ExpectNear(parent.InverseTransformPoint(child.WorldPosition()), {10, 0}, "in the parent");

    child.SetWorldPosition({330, 480});
    ExpectNear(child.WorldPosition(), {330, 480}, "moved");
    ExpectNear(child.anchoredPosition(), {0, -10}, "moved, local");
}

TEST_F(RectTransformTest, CornersAndHitTestFollowRotation)
{
    RectTransform& rect = MakeObject("Bar").rectTransform();
    rect.SetSizeDelta({200, 20});
    rect.SetLocalRotation(90);
    Vector2 corners[4];
    rect.GetWorldCorners(corners);
    const Vector2 centre{540, 960};
    // bottom-left (-100, -10) turns to (10, -100) around the centre.
    ExpectNear(corners[0], centre + Vector2{10, -100}, "bottom-left");
    ExpectNear(corners[2], centre + Vector2{-10, 100}, "top-right");

    EXPECT_TRUE(rect.ContainsWorldPoint(centre + Vector2{0, 90}));
    EXPECT_FALSE(rect.ContainsWorldPoint(centre + Vector2{90, 0}));
}

TEST_F(RectTransformTest, AZeroScaleRectangleContainsNoPoint)
{
    RectTransform& rect = MakeObject("Gone").rectTransform();
    rect.SetLocalScale({0, 0});
    EXPECT_FALSE(rect.ContainsWorldPoint({540, 960}));
}

TEST_F(RectTransformTest, SetParentKeepsTheWorldPlacementWhenAsked)
{
    RectTransform& from = Parent();
    from.SetLocalScale({2, 2});
    from.SetLocalRotation(90);
    from.SetAnchoredPosition({-100, 50});
    RectTransform& to = MakeObject("To").rectTransform();
    to.SetAnchoredPosition({200, -300});
    to.SetLocalScale({0.5f, 0.5f});

    RectTransform& moving = MakeObject("Moving", &from.gameObject()).rectTransform();
    moving.SetAnchoredPosition({30, 10});
    moving.SetSizeDelta({40, 20});
    Vector2 before[4];
    moving.GetWorldCorners(before);

    moving.SetParent(&to, true);
    EXPECT_EQ(moving.parent(), &to);
    Vector2 after[4];
    moving.GetWorldCorners(after);
    for (int i = 0; i < 4; ++i)
    {
        ExpectNear(after[i], before[i], "corner");
    }
    EXPECT_NEAR(moving.localRotation(), 90.0f, 1e-3f);
    ExpectNear(moving.localScale(), {4, 4}, "scale");
}

TEST_F(RectTransformTest, SetParentWithoutKeepingLeavesTheLocalValues)
{
    RectTransform& from = Parent();
    RectTransform& to = MakeObject("To").rectTransform();
    to.SetAnchoredPosition({200, -300});
    RectTransform& moving = MakeObject("Moving", &from.gameObject()).rectTransform();
    moving.SetAnchoredPosition({30, 10});

    moving.SetParent(&to, false);
    ExpectNear(moving.anchoredPosition(), {30, 10}, "anchored");
    ExpectNear(moving.WorldPosition(), Vector2{540, 960} + Vector2{230, -290}, "world");
}

TEST_F(RectTransformTest, StretchCoversTheParent)
{
    RectTransform& parent = Parent();
    RectTransform& cover = MakeObject("Cover", &parent.gameObject()).rectTransform();
    cover.SetAnchoredPosition({5, 5});
    cover.Stretch();
    ExpectNear(cover.Size(), {400, 200}, "size");
    ExpectNear(cover.WorldPosition(), parent.WorldPosition(), "position");
}

} // namespace
