/*
 * Checks how a rectangle's size, position, rotation and scale follow from its own values, its
 * parent and the canvas. The first tests compare results with numbers worked out by hand, using a
 * centred 400 x 200 parent in several of them. The later ones look for layouts that have gone
 * stale: they build a tree, read it so that its layout is computed, change something, and compare
 * it with an identical tree that was not read before the change. World positions are in window
 * pixels, with the middle of the canvas at (540, 960) unless a test resizes the window.
 */
#include "engine/scene/RectTransform.h"

#include "engine/Runtime.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// Positions pass through rotations and scales in float, so they are compared within a thousandth
// of a pixel or unit rather than exactly.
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

// The anchors, pivot, anchored position and size delta are applied to the rectangle. The size and
// local position are the expected results.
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
    // The size is the span between the anchors plus the size delta, and the anchored position
    // counts from the point of that span that the pivot selects. For "top strip" the anchors span
    // 400 x 0, which gives 400 x 40. The parent's top edge is at y = 100 from its middle, so -10
    // puts the pivot at y = 90.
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
        // The anchored position was cleared just before, so in rows where it is not zero a setter
        // that did nothing would be noticed.
        rect.SetLocalPosition(c.localPosition);
        ExpectNear(rect.anchoredPosition(), c.anchoredPosition, c.name);
    }
}

TEST_F(RectTransformTest, LocalRectPutsThePivotAtTheOrigin)
{
    RectTransform& rect = MakeObject("Rect").rectTransform();
    rect.SetSizeDelta({100, 40});
    rect.SetPivot({0.25f, 1.0f});
    // The pivot is the origin, so the left edge lies at -0.25 * 100 = -25 and the bottom edge at
    // -1 * 40 = -40.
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
    // Angles are in degrees, and a positive one turns +x towards +y.
    parent.SetLocalRotation(90);
    RectTransform& child = MakeObject("Child", &parent.gameObject()).rectTransform();
    child.SetAnchoredPosition({10, 0});

    // Canvas centre (270, 480) + 100 * 0.5 on x; the child's 10 units turn to +y, doubled, halved.
    ExpectNear(parent.WorldPosition(), {320, 480}, "parent");
    ExpectNear(child.WorldPosition(), {320, 490}, "child");
    ExpectNear(child.InverseTransformPoint({320, 490}), {0, 0}, "back to local");
    ExpectNear(parent.InverseTransformPoint(child.WorldPosition()), {10, 0}, "in the parent");

    // The target is 10 pixels to the right of the parent. Undoing the canvas scale 0.5 and the
    // parent scale 2 leaves 10 units, and undoing the quarter turn points them to -y, hence (0,
    // -10) below.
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

    // The turned bar is 20 wide and 200 tall. Without the turn the two answers would be the other
    // way round.
    EXPECT_TRUE(rect.ContainsWorldPoint(centre + Vector2{0, 90}));
    EXPECT_FALSE(rect.ContainsWorldPoint(centre + Vector2{90, 0}));
}

TEST_F(RectTransformTest, AZeroScaleRectangleContainsNoPoint)
{
    RectTransform& rect = MakeObject("Gone").rectTransform();
    // A zero scale cannot be inverted, so there is no local point to test. The point asked about
    // is the middle of the canvas, where the rectangle itself sits.
    rect.SetLocalScale({0, 0});
    EXPECT_FALSE(rect.ContainsWorldPoint({540, 960}));
}

TEST_F(RectTransformTest, SetParentKeepsTheWorldPlacementWhenAsked)
{
    RectTransform& from = Parent();
    // Both parents are scaled evenly. An uneven scale combined with a turn could need a skew to
    // keep the corners in place, which a position, an angle and a scale cannot express.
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
    // The new parent is not turned, so the old parent's 90 degrees move into the rectangle itself.
    // The total scale was 2, and under a parent of 0.5 that takes 2 / 0.5 = 4.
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
    // The local values now count from the new parent: 200 + 30 = 230 and -300 + 10 = -290 from the
    // middle of the canvas.
    ExpectNear(moving.WorldPosition(), Vector2{540, 960} + Vector2{230, -290}, "world");
}

TEST_F(RectTransformTest, StretchCoversTheParent)
{
    RectTransform& parent = Parent();
    RectTransform& cover = MakeObject("Cover", &parent.gameObject()).rectTransform();
    // Starts off-centre, so Stretch has to clear the position as well as the size.
    cover.SetAnchoredPosition({5, 5});
    cover.Stretch();
    ExpectNear(cover.Size(), {400, 200}, "size");
    ExpectNear(cover.WorldPosition(), parent.WorldPosition(), "position");
}

// A small tree whose layout depends on every level above it: a box, a panel stretched inside it with
// margins and a pivot off-centre, a label anchored to the panel's top-right corner; and a second box to
// move things to.
struct Tree
{
    RectTransform* box;
    RectTransform* panel;
    RectTransform* label;
    RectTransform* other;
};

// Build makes trees with identical starting values, Read forces their layout, and
// ExpectSameCorners compares two of them. Two trees from Build can therefore differ only by what
// was done to them afterwards and by when they were read.
class RectTransformCacheTest : public RectTransformTest
{
protected:
    Tree Build()
    {
        Tree t{};
        t.box = &MakeObject("Box").rectTransform();
        t.box->SetCentered({400.0f, 300.0f});
        t.box->SetAnchoredPosition({-50.0f, 120.0f});
        t.panel = &MakeObject("Panel", &t.box->gameObject()).rectTransform();
        // Stretch has to come before the margins, since it makes the panel cover its parent
        // exactly. With them the panel measures 400 - 40 = 360 by 300 - 20 = 280.
        t.panel->Stretch();
        t.panel->SetSizeDelta({-40.0f, -20.0f});
        t.panel->SetPivot({0.25f, 0.75f});
        t.panel->SetLocalRotation(30.0f);
        t.label = &MakeObject("Label", &t.panel->gameObject()).rectTransform();
        t.label->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        t.label->SetSizeDelta({60.0f, 30.0f});
        t.label->SetAnchoredPosition({-10.0f, -5.0f});
        t.other = &MakeObject("Other").rectTransform();
        t.other->SetAnchoredPosition({200.0f, -400.0f});
        // The uneven scale and the turn make a rectangle that moves under this box change visibly
        // when its local values are kept.
        t.other->SetLocalScale({0.5f, 2.0f});
        t.other->SetLocalRotation(-45.0f);
        return t;
    }

    // The corners are thrown away. Asking for them makes each rectangle compute its layout, so
    // that there is something to go stale.
    static void Read(const Tree& t)
    {
        for (const RectTransform* rect : {t.box, t.panel, t.label, t.other})
        {
            Vector2 corners[4];
            rect->GetWorldCorners(corners);
        }
    }

    static void ExpectSameCorners(const RectTransform& actual, const RectTransform& expected,
                                  const char* what)
    {
        Vector2 a[4];
        Vector2 e[4];
        actual.GetWorldCorners(a);
        expected.GetWorldCorners(e);
        for (int i = 0; i < 4; ++i)
        {
            ExpectNear(a[i], e[i], what);
        }
        // Corners alone do not settle the size: 100 units at scale 0.5 cover the same pixels as 50
        // at scale 1.
        ExpectNear(actual.Size(), expected.Size(), what);
    }
};

struct Change
{
    const char* name;
    // The tree is const but the rectangles it points to are not, so a change can modify them
    // without swapping the pointers.
    std::function<void(const Tree&)> apply;
};

// Each change is made to a tree whose layout was read just before, and to a twin read only after; a
// rectangle that kept a layout from before the change shows up as a difference.
TEST_F(RectTransformCacheTest, ALaidOutTreeFollowsEveryChangeAbove)
{
    const Change changes[] = {
        {"box moved",
         [](const Tree& t) {
             t.box->SetAnchoredPosition({80.0f, -30.0f});
         }},
        {"box resized",
         [](const Tree& t) {
             t.box->SetSizeDelta({250.0f, 500.0f});
         }},
        {"box anchors",
         [](const Tree& t) {
             t.box->SetAnchors({0.0f, 0.0f}, {0.5f, 0.25f});
         }},
        {"box pivot",
         [](const Tree& t) {
             t.box->SetPivot({0.0f, 1.0f});
         }},
        {"box scaled",
         [](const Tree& t) {
             t.box->SetLocalScale({1.5f, 0.5f});
         }},
        {"box turned", [](const Tree& t) { t.box->SetLocalRotation(-60.0f); }},
        {"box centred",
         [](const Tree& t) {
             t.box->SetCentered({100.0f, 700.0f});
         }},
        {"box stretched", [](const Tree& t) { t.box->Stretch(); }},
        {"box local position",
         [](const Tree& t) {
             t.box->SetLocalPosition({10.0f, 20.0f});
         }},
        {"box world position",
         [](const Tree& t) {
             t.box->SetWorldPosition({300.0f, 1500.0f});
         }},
        {"panel margins",
         [](const Tree& t) {
             t.panel->SetSizeDelta({-100.0f, 40.0f});
         }},
        {"panel pivot",
         [](const Tree& t) {
             t.panel->SetPivot({1.0f, 0.0f});
         }},
        {"panel anchor min, then max",
         [](const Tree& t)
         {
             t.panel->SetAnchorMin({0.2f, 0.1f});
             // Forces a layout between the two setters. The second one then has to discard a
             // layout computed with only the minimum changed, and cannot rely on the first having
             // done so.
             t.panel->LocalToWorld();
             t.panel->SetAnchorMax({0.6f, 0.9f});
         }},
        {"panel moved under the box, kept in place",
         [](const Tree& t) { t.panel->SetParent(t.other, true); }},
        {"panel moved under the box, local values kept",
         [](const Tree& t) { t.panel->SetParent(t.other, false); }},
        {"panel moved by its object",
         [](const Tree& t) { t.panel->gameObject().SetParent(&t.other->gameObject()); }},
        {"box put under the other", [](const Tree& t) { t.box->SetParent(t.other, false); }},
        {"box to the scene root", [](const Tree& t) { t.box->gameObject().SetParent(nullptr); }},
    };
    for (const Change& change : changes)
    {
        // The order matters: the read must come before the change for an old layout to exist, and
        // the twin must not be read until both have been changed.
        const Tree cached = Build();
        Read(cached);
        change.apply(cached);
        const Tree fresh = Build();
        change.apply(fresh);
        ExpectSameCorners(*cached.box, *fresh.box, change.name);
        ExpectSameCorners(*cached.panel, *fresh.panel, change.name);
        ExpectSameCorners(*cached.label, *fresh.label, change.name);
    }
}

TEST_F(RectTransformCacheTest, AResizedWindowMovesEverythingOnTheCanvas)
{
    const Tree before = Build();
    Read(before);
    runtime.SetWindowSize(720, 1000); // letterboxed: scale 0.52, bars left and right
    const Tree after = Build();
    ExpectSameCorners(*before.label, *after.label, "label");
    ExpectSameCorners(*before.other, *after.other, "other");
    // A check that does not depend on the twin. The height limits the scale to 1000 / 1920, about
    // 0.521, so the box lies 50 * 0.521, about 26 pixels, left of the window's middle at 360.
    EXPECT_NEAR(before.box->WorldPosition().x, 360.0f - 50.0f * 1000.0f / 1920.0f, 1e-3f);
}

TEST_F(RectTransformCacheTest, ADestroyedObjectFollowsItsFormerParentUntilItIsFreed)
{
    // Destroyed during a frame, an effect may still read where it was; the parent moves meanwhile.
    const Tree t = Build();
    Read(t);
    // No frame runs after this in the test, so the panel and its label are not freed yet and can
    // still be read below.
    t.panel->gameObject().Destroy();
    // One made under it after that goes with it, and follows too.
    RectTransform& late = MakeObject("Late", &t.panel->gameObject()).rectTransform();
    // Stretched without margins, the new rectangle covers the panel exactly, so the panel's
    // corners are the expected ones for it.
    late.Stretch();
    ExpectSameCorners(late, *t.panel, "late, made");
    t.box->SetAnchoredPosition({0.0f, 0.0f});
    const Tree fresh = Build();
    fresh.box->SetAnchoredPosition({0.0f, 0.0f});
    ExpectSameCorners(*t.panel, *fresh.panel, "panel");
    ExpectSameCorners(*t.label, *fresh.label, "label");
    ExpectSameCorners(late, *fresh.panel, "late");
}

TEST_F(RectTransformCacheTest, ATweenedParentCarriesItsChildrenEachFrame)
{
    const Tree t = Build();
    Read(t);
    const Vector2 offset = t.label->WorldPosition() - t.box->WorldPosition();
    // Only y changes, from 120 down to -380. The loop below has to outlast the half second,
    // because the arrival is checked after it.
    runtime.tweens().AnchorPos(*t.box, {-50.0f, -380.0f}, 0.5f);
    Vector2 last = t.label->WorldPosition();
    for (int frame = 0; frame < 62; ++frame)
    {
        Frames(1);
        // The box only moves, so the label keeps its offset from it on every frame on the way.
        ExpectNear(t.label->WorldPosition() - t.box->WorldPosition(), offset, "offset");
        // The label may only move down or stay, so a tween that overshot its end and came back
        // would fail here.
        EXPECT_LE(t.label->WorldPosition().y, last.y + 1e-3f);
        last = t.label->WorldPosition();
    }
    ExpectNear(t.box->WorldPosition(), Vector2{540.0f - 50.0f, 960.0f - 380.0f}, "arrived");
}

TEST_F(RectTransformCacheTest, ATweenedChildMovesAlone)
{
    const Tree t = Build();
    Read(t);
    const Vector2 boxAt = t.box->WorldPosition();
    const Vector2 panelAt = t.panel->WorldPosition();
    runtime.tweens().Scale(*t.label, 3.0f, 0.25f);
    // Runs a little past the quarter second, so the scale has reached its final value when it is
    // compared.
    Seconds(0.3);
    ExpectNear(t.box->WorldPosition(), boxAt, "box");
    ExpectNear(t.panel->WorldPosition(), panelAt, "panel");
    // The twin gets the end scale directly, so the tweened label has to finish exactly where a
    // plain setter would put it.
    const Tree fresh = Build();
    fresh.label->SetLocalScale({3.0f, 3.0f});
    ExpectSameCorners(*t.label, *fresh.label, "label");
}

} // namespace
