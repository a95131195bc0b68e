/*
 * Checks that a snapshot of a draw list compares by content: strings by their characters, and
 * geometry by corners and points. A snapshot matches nothing until Capture has run, and nothing
 * again after Reset. The lists compared point to strings owned by the tests, which lets a test
 * free or replace those strings between Capture and SameAs.
 */
#include "platform/sdl/DrawListSnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// The commands keep pointers to the arguments, so both strings must live as long as the returned
// list is used. A temporary argument is good only until the end of the caller's full expression.
// The sprite string serves as the font name too.
Engine::DrawList ListWith(const std::string& sprite, const std::string& text)
{
    Engine::DrawList list;
    Engine::DrawCommand image;
    image.sprite = &sprite;
    list.Add(image);
    Engine::DrawCommand label;
    label.kind = Engine::DrawCommand::Kind::Text;
    label.text = &text;
    label.font = &sprite;
    list.Add(label);
    return list;
}

} // namespace

TEST(DrawListSnapshot, MatchesTheSamePictureFromOtherStrings)
{
    const std::string sprite = "ball";
    const std::string text = "Level 1";
    Platform::DrawListSnapshot snapshot;
    EXPECT_FALSE(snapshot.SameAs(ListWith(sprite, text))) << "nothing captured yet";
    snapshot.Capture(ListWith(sprite, text));
    // Equal characters at other addresses: a comparison of the pointers would fail here.
    const std::string sameSprite = "ball";
    const std::string sameText = "Level 1";
    EXPECT_TRUE(snapshot.SameAs(ListWith(sameSprite, sameText)));
    EXPECT_FALSE(snapshot.SameAs(ListWith(sprite, "Level 2")));
    EXPECT_FALSE(snapshot.SameAs(Engine::DrawList{}));
    snapshot.Reset();
    EXPECT_FALSE(snapshot.SameAs(ListWith(sprite, text)));
}

TEST(DrawListSnapshot, OutlivesTheWidgetsThatMadeTheList)
{
    auto sprite = std::make_unique<std::string>("ball");
    auto text = std::make_unique<std::string>("Level 1");
    Platform::DrawListSnapshot snapshot;
    snapshot.Capture(ListWith(*sprite, *text));
    // The widgets go away (their strings freed) before the next frame's list is compared.
    sprite.reset();
    text.reset();
    const std::string sprite2 = "ball";
    const std::string text2 = "Level 1";
    EXPECT_TRUE(snapshot.SameAs(ListWith(sprite2, text2)));
}

TEST(DrawListSnapshot, SeesMovedPointsAndCorners)
{
    const std::string sprite = "ball";
    Engine::DrawList list;
    Engine::DrawCommand image;
    image.sprite = &sprite;
    list.Add(image);
    const Engine::Vector2 points[] = {{0, 0}, {10, 0}};
    list.AddPoints(points, 2);
    Platform::DrawListSnapshot snapshot;
    snapshot.Capture(list);

    Engine::DrawList moved;
    // One corner is changed and the points are left alone, so the corner by itself must break the
    // match.
    image.corners[2] = {1, 1};
    moved.Add(image);
    moved.AddPoints(points, 2);
    EXPECT_FALSE(snapshot.SameAs(moved));

    Engine::DrawList otherPoints;
    // The corner is cleared again, which leaves the second point, moved from x 10 to 11, as the
    // difference to be seen.
    image.corners[2] = {};
    otherPoints.Add(image);
    const Engine::Vector2 shifted[] = {{0, 0}, {11, 0}};
    otherPoints.AddPoints(shifted, 2);
    EXPECT_FALSE(snapshot.SameAs(otherPoints));
}
