/*
 * Checks how a scene becomes a flat list of draw commands and how two such lists are compared. The
 * fixture tests build lists from live widgets and look at order, pixel positions, clips and scaled
 * sizes; the plain tests fill lists by hand. SameAs answers whether two lists draw the same, while
 * ChangedSince gives the indices that differ in the older and the newer list. Much of this depends
 * on lifetime: commands point at strings, and lists are compared after the widgets that supplied
 * them have changed or gone.
 */
#include "engine/render/DrawList.h"

#include "engine/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Engine::DrawCommand;
using Engine::DrawList;
using Engine::GameObject;
using Engine::Vector2;
using ::testing::ElementsAre;

class DrawListTest : public Support::RuntimeFixture
{
protected:
    Engine::Image& ImageNamed(const char* sprite, GameObject* parent = nullptr)
    {
        auto& image = MakeObject(sprite, parent).AddComponent<Engine::Image>();
        image.SetSprite(sprite);
        return image;
    }

    DrawList Build()
    {
        DrawList list;
        list.Build(runtime.scene());
        return list;
    }

    // Copies the sprite names in drawing order. The kind is tested before the pointer is followed,
    // because other commands need not have a sprite; they show up as "?", so an unexpected one
    // breaks the comparison instead of being dropped.
    static std::vector<std::string> Sprites(const DrawList& list)
    {
        std::vector<std::string> names;
        for (const DrawCommand& c : list.commands())
        {
            names.push_back(c.kind == DrawCommand::Kind::Sprite ? *c.sprite : "?");
        }
        return names;
    }
};

TEST_F(DrawListTest, DrawsParentsBeforeChildrenInSiblingOrder)
{
    Engine::Image& a = ImageNamed("a");
    ImageNamed("a1", &a.gameObject());
    ImageNamed("a2", &a.gameObject());
    Engine::Image& b = ImageNamed("b");
    EXPECT_THAT(Sprites(Build()), ElementsAre("a", "a1", "a2", "b"));

    b.gameObject().SetAsFirstSibling();
    EXPECT_THAT(Sprites(Build()), ElementsAre("b", "a", "a1", "a2"));
}

TEST_F(DrawListTest, SkipsInactiveObjectsAndDisabledGraphics)
{
    Engine::Image& a = ImageNamed("a");
    ImageNamed("a1", &a.gameObject());
    Engine::Image& b = ImageNamed("b");
    ImageNamed("c");
    // Hiding a must take a1 with it, though a1 itself stays active; b drops out through its image
    // alone, with its object still active.
    a.gameObject().SetActive(false);
    b.SetEnabled(false);
    EXPECT_THAT(Sprites(Build()), ElementsAre("c"));
}

TEST_F(DrawListTest, TheWalkKeptBetweenFramesFollowsEveryChangeOfWhatIsDrawn)
{
    Engine::Image& a = ImageNamed("a");
    ImageNamed("a1", &a.gameObject());
    Engine::Image& a2 = ImageNamed("a2", &a.gameObject());
    Engine::Image& b = ImageNamed("b");
    // This first build gives the walk something to keep, so each change below has to update it
    // rather than meet an empty one.
    ASSERT_THAT(Sprites(Build()), ElementsAre("a", "a1", "a2", "b"));

    struct Change
    {
        const char* what;
        std::function<void()> apply;
        std::vector<std::string> drawn;
    };
    // The rows build on each other and cannot be reordered. For example, b moves under a2, so a2
    // moving first carries b along, and destroying a2 at the end removes b and d too.
    const Change changes[] = {
        {"parent hidden", [&] { a.gameObject().SetActive(false); }, {"b"}},
        {"parent shown", [&] { a.gameObject().SetActive(true); }, {"a", "a1", "a2", "b"}},
        {"widget disabled", [&] { a2.SetEnabled(false); }, {"a", "a1", "b"}},
        {"widget enabled", [&] { a2.SetEnabled(true); }, {"a", "a1", "a2", "b"}},
        {"moved under another", [&] { b.gameObject().SetParent(&a2.gameObject()); }, {"a", "a1", "a2", "b"}},
        {"moved first", [&] { a2.gameObject().SetAsFirstSibling(); }, {"a", "a2", "b", "a1"}},
        {"made", [&] { ImageNamed("c", &a.gameObject()); }, {"a", "a2", "b", "a1", "c"}},
        {"widget added",
         [&] { MakeObject("d", &b.gameObject()).AddComponent<Engine::Image>().SetSprite("d"); },
         {"a", "a2", "b", "d", "a1", "c"}},
        {"destroyed", [&] { a2.gameObject().Destroy(); }, {"a", "a1", "c"}},
    };
    for (const Change& change : changes)
    {
        change.apply();
        EXPECT_EQ(Sprites(Build()), change.drawn) << change.what;
        Frames(1); // frees what was destroyed; the walk must not keep it
        EXPECT_EQ(Sprites(Build()), change.drawn) << change.what << ", a frame later";
    }
}

TEST_F(DrawListTest, ImageCornersAreInWindowPixels)
{
    // Half of the 1080 x 1920 canvas, so canvas units are halved: the 200 x 100 image centred on
    // 540, 960 becomes 100 x 50 pixels centred on 270, 480, which spans 220 to 320 and 455 to 505.
    // The corner radius shrinks from 10 to 5 with it.
    runtime.SetWindowSize(540, 960);
    Engine::Image& image = ImageNamed("ball");
    image.rectTransform().SetSizeDelta({200, 100});
    image.SetCornerRadius(10);
    const DrawList list = Build();
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& c = list.commands()[0];
    EXPECT_EQ(c.corners[0], (Vector2{220, 455}));
    EXPECT_EQ(c.corners[2], (Vector2{320, 505}));
    EXPECT_FLOAT_EQ(c.cornerRadius, 5.0f);
}

TEST_F(DrawListTest, PreservedAspectSpriteIsASquareInTheMiddle)
{
    Engine::Image& image = ImageNamed("ball");
    // The largest square that fits in 200 x 100 has sides of 100; centred on 540, 960 it spans 490
    // to 590 and 910 to 1010.
    image.rectTransform().SetSizeDelta({200, 100});
    image.SetPreserveAspect(true);
    const DrawList list = Build();
    const DrawCommand& c = list.commands().at(0);
    EXPECT_EQ(c.corners[0], (Vector2{490, 910}));
    EXPECT_EQ(c.corners[2], (Vector2{590, 1010}));
}

TEST_F(DrawListTest, AClipHoldsItsObjectAndWhatIsUnderItInsideItsRectangle)
{
    // The canvas is 1080 x 1920 with its centre at 540, 960: a 400 x 200 window there and a 100 x 300
    // one inside it, moved up 150. A clip holds its own object's drawing, an image added before it too.
    Engine::Image& board = ImageNamed("board"); // its image before its clip
    board.rectTransform().SetSizeDelta({400, 200});
    auto& clip = board.gameObject().AddComponent<Engine::RectClip>();
    Engine::Image& ball = ImageNamed("ball", &board.gameObject());
    Engine::Image& column = ImageNamed("column", &board.gameObject());
    column.rectTransform().SetSizeDelta({100, 300});
    column.rectTransform().SetAnchoredPosition({0, 150});
    column.gameObject().AddComponent<Engine::RectClip>();
    Engine::Image& inColumn = ImageNamed("in_column", &column.gameObject());
    ImageNamed("after", nullptr);
    (void)ball;
    (void)inColumn;

    const DrawList list = Build();
    ASSERT_THAT(Sprites(list), ElementsAre("board", "ball", "column", "in_column", "after"));
    const auto& c = list.commands();
    const Engine::Rect outer{340, 860, 400, 200};
    // The column's centre is at 960 + 150 = 1110, so it spans 960 to 1260 in height, while the
    // board ends at 1060. That leaves 100 of its 300 units, and its width of 100 fits whole.
    const Engine::Rect inner{490, 960, 100, 100}; // the inner window cut to the outer one
    const Engine::Rect expected[4] = {outer, outer, inner, inner};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(c[i].clipped) << *c[i].sprite;
        EXPECT_EQ(c[i].clip, expected[i]) << *c[i].sprite;
    }
    EXPECT_FALSE(c[4].clipped) << "a sibling after the clipped object is drawn whole";

    // With the outer clip off, the inner one must get back its full height of 300, so the cut may
    // not stick to the column.
    clip.SetEnabled(false);
    const DrawList unclipped = Build();
    EXPECT_FALSE(unclipped.commands()[1].clipped);
    EXPECT_EQ(unclipped.commands()[3].clip, (Engine::Rect{490, 960, 100, 300}));
}

TEST_F(DrawListTest, AMovedClipChangesTheCommandsItHoldsAndACopyKeepsIt)
{
    Engine::Image& board = ImageNamed("board");
    board.gameObject().AddComponent<Engine::RectClip>();
    ImageNamed("ball", &board.gameObject());
    const DrawList before = Build();
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what this checks
    const DrawList copy = before;
    EXPECT_TRUE(copy.SameAs(before));
    EXPECT_TRUE(copy.commands()[1].clipped);

    // The ball itself is not touched. Its command still has to differ, because a command carries
    // the clip it is drawn under; a comparison that ignored the clip could miss this.
    board.rectTransform().SetSizeDelta({100, 50});
    ASSERT_FALSE(before.commands()[1].SameAs(Build().commands()[1])) << "the ball's clip shrank";
    std::vector<std::size_t> changedBefore;
    std::vector<std::size_t> changedNow;
    Build().ChangedSince(before, changedBefore, changedNow);
    EXPECT_THAT(changedNow, ElementsAre(0u, 1u));

    // Pushes and pops by hand: an empty intersection clips everything away, never to a negative size.
    DrawList list;
    list.PushClip({0, 0, 10, 10});
    // The two squares span 0 to 10 and 20 to 30. Taking the right edge 10 minus the left edge 20
    // would give a width of -10, so it has to stop at 0.
    list.PushClip({20, 20, 10, 10});
    list.Add(DrawCommand{});
    list.PopClip();
    list.PopClip();
    // One pop more than there were pushes: it must do no harm, and the command added next must be
    // unclipped.
    list.PopClip();
    list.Add(DrawCommand{});
    EXPECT_TRUE(list.commands()[0].clipped);
    EXPECT_EQ(list.commands()[0].clip.width, 0.0f);
    EXPECT_EQ(list.commands()[0].clip.height, 0.0f);
    EXPECT_FALSE(list.commands()[1].clipped);
}

TEST_F(DrawListTest, LinePointsAreTakenFromTheParentsSpace)
{
    runtime.SetWindowSize(540, 960);
    GameObject& holder = MakeObject("Holder");
    // The holder's centre lands at 640, 960 on the canvas, or 320, 480 in the half-size window.
    // The line point 0, 100 is measured from there, so it comes out 50 pixels further along, at
    // 530.
    holder.rectTransform().SetAnchoredPosition({100, 0});
    auto& line = MakeObject("Line", &holder).AddComponent<Engine::LineRenderer>();
    line.SetPoints({{0, 0}, {0, 100}});
    line.SetThickness(20);
    MakeObject("Dot", &holder).AddComponent<Engine::LineRenderer>().SetPoints({{5, 5}});

    const DrawList list = Build();
    ASSERT_EQ(list.commands().size(), 1u) << "a single point draws nothing";
    const DrawCommand& c = list.commands()[0];
    ASSERT_EQ(c.kind, DrawCommand::Kind::Line);
    ASSERT_EQ(c.pointCount, 2);
    EXPECT_EQ(list.points()[static_cast<std::size_t>(c.firstPoint)], (Vector2{320, 480}));
    EXPECT_EQ(list.points()[static_cast<std::size_t>(c.firstPoint) + 1], (Vector2{320, 530}));
    EXPECT_FLOAT_EQ(c.thickness, 10.0f);
}

TEST_F(DrawListTest, TextSizeScalesWithTheCanvasAndEmptyTextIsSkipped)
{
    runtime.SetWindowSize(540, 960);
    auto& label = MakeObject("Label").AddComponent<Engine::Text>();
    label.SetFontSize(60);
    EXPECT_TRUE(Build().commands().empty());

    label.SetText("Level 1");
    const DrawList list = Build();
    const DrawCommand& c = list.commands().at(0);
    EXPECT_EQ(*c.text, "Level 1");
    EXPECT_FLOAT_EQ(c.fontSize, 30.0f);
}

TEST_F(DrawListTest, SameAsComparesWhatIsDrawnNotWhereTheStringsLive)
{
    Engine::Image& image = ImageNamed("ball");
    auto& label = MakeObject("Label").AddComponent<Engine::Text>();
    label.SetText("1");
    auto& line = MakeObject("Line").AddComponent<Engine::LineRenderer>();
    line.SetPoints({{0, 0}, {10, 0}});
    const DrawList before = Build();
    EXPECT_TRUE(Build().SameAs(before));

    // A different string object with the same text draws the same.
    label.SetText(std::string("1"));
    EXPECT_TRUE(Build().SameAs(before));

    struct Change
    {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    // Each row changes one thing and puts it back, so every row is measured against the same first
    // list. The undo is checked too, as a leftover difference would let later rows pass for the
    // wrong reason.
    const Change changes[] = {
        {"colour", [&] { image.SetAlpha(0.5f); }, [&] { image.SetAlpha(1.0f); }},
        {"sprite", [&] { image.SetSprite("bomb"); }, [&] { image.SetSprite("ball"); }},
        {"position",
         [&] {
             image.rectTransform().SetAnchoredPosition({1, 0});
         },
         [&] {
             image.rectTransform().SetAnchoredPosition({0, 0});
         }},
        {"text", [&] { label.SetText("2"); }, [&] { label.SetText("1"); }},
        {"line point",
         [&] {
             line.SetPoints({{0, 0}, {11, 0}});
         },
         [&] {
             line.SetPoints({{0, 0}, {10, 0}});
         }},
        {"fill", [&] { image.SetFillAmount(0.5f); }, [&] { image.SetFillAmount(1.0f); }},
        {"hidden", [&] { image.gameObject().SetActive(false); }, [&] { image.gameObject().SetActive(true); }},
    };
    for (const Change& change : changes)
    {
        change.apply();
        EXPECT_FALSE(Build().SameAs(before)) << change.what;
        change.undo();
        EXPECT_TRUE(Build().SameAs(before)) << change.what;
    }
}

TEST_F(DrawListTest, AListKeepsItsTextsAfterTheWidgetsGo)
{
    auto& label = MakeObject("Label").AddComponent<Engine::Text>();
    label.SetText("Score");
    ImageNamed("ball");
    const DrawList list = Build();
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what this checks
    DrawList copy = list;

    // Two ways to lose the text: first the label's string is replaced, then the label is
    // destroyed. Both the built list and its copy must still be readable afterwards.
    label.SetText("Changed");
    label.gameObject().Destroy();
    Frames(1);
    EXPECT_EQ(*list.commands().at(0).text, "Score");
    EXPECT_EQ(*copy.commands().at(1).sprite, "ball");
    EXPECT_TRUE(copy.SameAs(list));
}

// Makes a sprite command and a text command that point at the caller's strings, with the sprite's
// name doubling as the font. The strings come in by reference, and the tests that read the
// returned list itself keep them alive that long.
DrawList ListWith(const std::string& sprite, const std::string& text)
{
    DrawList list;
    DrawCommand image;
    image.sprite = &sprite;
    list.Add(image);
    DrawCommand label;
    label.kind = DrawCommand::Kind::Text;
    label.text = &text;
    label.font = &sprite;
    list.Add(label);
    return list;
}

TEST(DrawList, ACopyMatchesTheSamePictureFromOtherStrings)
{
    const std::string sprite = "ball";
    const std::string text = "Level 1";
    const DrawList copy = ListWith(sprite, text);
    const std::string sameSprite = "ball";
    const std::string sameText = "Level 1";
    EXPECT_TRUE(copy.SameAs(ListWith(sameSprite, sameText)));
    EXPECT_FALSE(copy.SameAs(ListWith(sprite, "Level 2")));
    EXPECT_FALSE(copy.SameAs(DrawList{}));
}

TEST(DrawList, ACopyOutlivesTheStringsOfTheListItCameFrom)
{
    auto sprite = std::make_unique<std::string>("ball");
    auto text = std::make_unique<std::string>("Level 1");
    // Begins with other contents, so the assignment below has to replace old strings and commands,
    // not just fill an empty list.
    DrawList copy = ListWith("old", "old");
    {
        const DrawList made = ListWith(*sprite, *text);
        copy = made;
    }
    // The widgets go away (their strings freed) before the next frame's list is compared.
    sprite.reset();
    // After this line made and both source strings are gone, so following a pointer taken over
    // from them would read freed memory. The comparison works only if copy has strings of its own.
    text.reset();
    const std::string sprite2 = "ball";
    const std::string text2 = "Level 1";
    EXPECT_TRUE(copy.SameAs(ListWith(sprite2, text2)));
}

TEST(DrawList, ACopySeesMovedPointsAndCorners)
{
    const std::string sprite = "ball";
    DrawList list;
    DrawCommand image;
    image.sprite = &sprite;
    list.Add(image);
    const Vector2 points[] = {{0, 0}, {10, 0}};
    // No command refers to these points. SameAs must compare the stored points as well, or the
    // shifted set at the end of the test would go unnoticed.
    list.AddPoints(points, 2);
    const DrawList copy = list;

    DrawList moved;
    image.corners[2] = {1, 1};
    moved.Add(image);
    moved.AddPoints(points, 2);
    EXPECT_FALSE(copy.SameAs(moved));

    DrawList otherPoints;
    image.corners[2] = {};
    otherPoints.Add(image);
    const Vector2 shifted[] = {{0, 0}, {11, 0}};
    otherPoints.AddPoints(shifted, 2);
    EXPECT_FALSE(copy.SameAs(otherPoints));
}

// Lists of sprites named by letters, and lines whose points name them; ChangedSince must mark the
// commands that differ and nothing that was merely shifted along by an added or removed one.
DrawList Letters(const std::vector<std::string>& names, std::deque<std::string>& keep)
{
    DrawList list;
    for (const std::string& name : names)
    {
        DrawCommand command;
        // With position 0, rfind can match only at the very start, so this is a prefix test. A
        // number must follow: "line5" gives a height of 5, and std::stoi throws if there is none.
        if (name.rfind("line", 0) == 0)
        {
            // "lineN": a line of two points at a height of N, stored after some other points.
            const float y = static_cast<float>(std::stoi(name.substr(4)));
            const Vector2 padding[] = {{-1, -1}};
            list.AddPoints(padding, static_cast<int>(list.points().size() % 2));
            const Vector2 points[] = {{0, y}, {10, y}};
            command.kind = DrawCommand::Kind::Line;
            command.firstPoint = list.AddPoints(points, 2);
            command.pointCount = 2;
        }
        else
        {
            // A deque does not move its elements when it grows at the end, so pointers handed out
            // earlier stay valid; a vector could reallocate and leave them dangling. The caller
            // must keep the deque as long as it uses the list.
            command.sprite = &keep.emplace_back(name);
        }
        list.Add(command);
    }
    return list;
}

TEST(DrawList, ChangedSinceMarksOnlyWhatDiffers)
{
    struct Case
    {
        std::vector<std::string> before;
        std::vector<std::string> now;
        std::vector<std::size_t> changedBefore;
        std::vector<std::size_t> changedNow;
    };
    // An insertion is marked only in the newer list and a removal only in the older one; a
    // replacement is marked in both, each by its own index.
    const Case cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}, {}, {}},
        {{"a", "b", "c"}, {"a", "x", "c"}, {1}, {1}},
        {{"a", "b", "c"}, {"a", "b", "x", "c"}, {}, {2}}, // shown: only the new one
        {{"a", "b", "x", "c"}, {"a", "b", "c"}, {2}, {}}, // hidden: only the gone one
        {{"a", "b"}, {"x", "y", "a", "b"}, {}, {0, 1}},
        {{"a", "b", "c"}, {}, {0, 1, 2}, {}},
        {{}, {"a"}, {}, {0}},
        {{"a", "line5", "b"}, {"q", "a", "line5", "b"}, {}, {0}}, // points at other offsets, same line
        {{"a", "line5", "b"}, {"a", "line6", "b"}, {1}, {1}},     // a moved line point
    };
    for (const Case& c : cases)
    {
        std::deque<std::string> keep;
        const DrawList before = Letters(c.before, keep);
        const DrawList now = Letters(c.now, keep);
        // Starts with a stray entry: ChangedSince has to clear its outputs, since adding to them
        // would leave the 99 in front.
        std::vector<std::size_t> changedBefore{99};
        std::vector<std::size_t> changedNow{99};
        now.ChangedSince(before, changedBefore, changedNow);
        EXPECT_EQ(changedBefore, c.changedBefore) << c.before.size() << " -> " << c.now.size();
        EXPECT_EQ(changedNow, c.changedNow) << c.before.size() << " -> " << c.now.size();
    }
}

TEST(DrawList, WhatChangedSinceLeavesUnmarkedTheSameCommandsInTheSameOrder)
{
    // Outside the marked commands' boxes a partial redraw keeps the old pixels: that is only right
    // when the commands left unmarked in both lists are the same ones, in the same order.
    const std::vector<std::vector<std::string>> lists = {
        {"a", "b", "c", "d", "e", "f", "g"},
        {"g", "f", "e", "d", "c", "b", "a"},
        {"b", "a", "c", "a", "b"},
        {"a", "a", "a", "b"},
        {"c", "a", "x", "y", "z", "w", "v", "a", "c"},
    };
    // Each list is paired with each, itself included. Reversing seven different letters leaves no
    // two in the same order, so at most one can stay unmarked there; the lists with repeats check
    // that equal names are still paired off in order.
    for (const auto& before : lists)
    {
        for (const auto& now : lists)
        {
            std::deque<std::string> keep;
            std::vector<std::size_t> changedBefore;
            std::vector<std::size_t> changedNow;
            Letters(now, keep).ChangedSince(Letters(before, keep), changedBefore, changedNow);
            const auto unmarked =
                [](const std::vector<std::string>& names, const std::vector<std::size_t>& marked)
            {
                std::vector<std::string> left;
                for (std::size_t i = 0; i < names.size(); ++i)
                {
                    if (std::find(marked.begin(), marked.end(), i) == marked.end())
                    {
                        left.push_back(names[i]);
                    }
                }
                return left;
            };
            // Marking everything would also pass, so this guards correctness only; the test before
            // it is the one that demands few marks.
            EXPECT_EQ(unmarked(before, changedBefore), unmarked(now, changedNow));
        }
    }
}

} // namespace
