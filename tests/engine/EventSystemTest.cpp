/*
 * Drives pointer, text and key input through a running engine and checks which handlers hear what,
 * in which order. Squares are placed at offsets from the canvas centre, and Press, Move and
 * Release each queue one event and run one frame, so its effects can be checked on return. Probes
 * append to one shared journal, which makes order across several objects comparable. The later
 * tests use real buttons, toggles and input fields and check their state instead of the journal.
 */
#include "engine/input/EventSystem.h"

#include "engine/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using Engine::GameObject;
using Engine::PointerEventData;
using Engine::Vector2;
using ::testing::ElementsAre;

// Hears every pointer event and writes "name:Event" into a shared journal.
class Probe final : public Engine::Component,
                    public Engine::IPointerEnterHandler,
                    public Engine::IPointerExitHandler,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler,
                    public Engine::IPointerClickHandler,
                    public Engine::IBeginDragHandler,
                    public Engine::ISelectHandler
{
public:
    // The journal is kept by reference, so probes on several objects write into one list and it
    // must outlive the calls they receive.
    Probe(GameObject& owner, std::vector<std::string>& journal) : Component(owner), _journal(journal) {}

    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(const PointerEventData& data) override
    {
        // Note and copy come before onDown, because the callback may destroy the object this probe
        // sits on.
        Note("Down");
        lastData = data;
        if (onDown)
        {
            onDown();
        }
    }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    // lastData is written here and on a press, so after a drag has begun it holds the event that
    // began it, not the latest move.
    void OnBeginDrag(const PointerEventData& data) override
    {
        Note("BeginDrag");
        lastData = data;
    }
    void OnSelect(const PointerEventData&) override { Note("Select"); }

    // Optional: an empty function is skipped, so a test sets it only when the press itself must
    // cause something.
    std::function<void()> onDown;
    PointerEventData lastData;

private:
    // Uses the object's name, so a line reads like "A:Enter" and tells apart probes of different
    // objects.
    void Note(const char* what) { _journal.push_back(gameObject().name() + ":" + what); }

    std::vector<std::string>& _journal;
};

// Only a click handler, so the press falls to it.
class Clicker final : public Engine::Component, public Engine::IPointerClickHandler
{
public:
    using Component::Component;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

// Fixture for the routing tests. Objects made without a parent go under the canvas, and later ones
// are drawn over earlier ones.
class EventSystemTest : public Support::RuntimeFixture
{
protected:
    // The canvas fills the default 1080 x 1920 window, so canvas units are pixels and its centre is here.
    static constexpr Vector2 kCentre{540, 960};

    // A 100 x 100 image at offset from the canvas centre.
    GameObject& Square(const char* name, Vector2 offset, GameObject* parent = nullptr)
    {
        GameObject& object = MakeObject(name, parent);
        object.rectTransform().SetSizeDelta({100, 100});
        object.rectTransform().SetAnchoredPosition(offset);
        // The image is what the pointer hits; a handler alone gives the object no area to press.
        object.AddComponent<Engine::Image>();
        return object;
    }

    Probe& Probed(const char* name, Vector2 offset, GameObject* parent = nullptr)
    {
        return Square(name, offset, parent).AddComponent<Probe>(journal);
    }

    // Queued input is routed while the frame runs, so without Frames(1) the journal would not have
    // changed yet.
    void Press(Vector2 offset)
    {
        runtime.input().QueuePointerDown(kCentre + offset);
        Frames(1);
    }
    void Move(Vector2 offset)
    {
        runtime.input().QueuePointerMove(kCentre + offset);
        Frames(1);
    }
    void Release(Vector2 offset)
    {
        runtime.input().QueuePointerUp(kCentre + offset);
        Frames(1);
    }

    std::vector<std::string> journal;
};

// The release at (5, 5) is still inside the square, which reaches 50 units each way, so it counts
// as a click. Exit follows the click because nothing stays hovered once the button is up.
TEST_F(EventSystemTest, PressAndReleaseOnTheSameObjectClicks)
{
    Probed("A", {0, 0});
    Press({0, 0});
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down", "A:Select"));
    Release({5, 5});
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down", "A:Select", "A:Up", "A:Click", "A:Exit"));
}

TEST_F(EventSystemTest, ReleaseOverAnotherObjectSendsUpToThePressTargetWithoutAClick)
{
    Probed("A", {0, 0});
    Probed("B", {200, 0});
    Press({0, 0});
    Move({200, 0});
    // Drops the lines of the press and the move, leaving only what the release sends.
    journal.clear();
    Release({200, 0});
    // Up goes to A, which took the press, while Exit goes to B, which the pointer is over. A click
    // needs both to be the same object.
    EXPECT_THAT(journal, ElementsAre("A:Up", "B:Exit"));
}

TEST_F(EventSystemTest, EnterIsSentOnlyWhileThePrimaryButtonIsHeld)
{
    Probed("A", {0, 0});
    Probed("B", {200, 0});
    Move({0, 0});
    Move({200, 0});
    EXPECT_TRUE(journal.empty()) << "hovering must not enter";

    Press({0, 0});
    Move({200, 0});
    // Still inside B, so this move adds no line; the drag has already begun and is not announced
    // again.
    Move({200, 10});
    Move({0, 0});
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down", "A:Select", "A:BeginDrag", "A:Exit", "B:Enter",
                                     "B:Exit", "A:Enter"));
}

// Without a held button the event system does not even record a hovered object, so hovered() stays
// null over a square.
TEST_F(EventSystemTest, HoverWithoutTheButtonChangesNothing)
{
    Probed("A", {0, 0});
    Move({0, 0});
    Move({20, 20});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(runtime.eventSystem().hovered(), nullptr);
    EXPECT_FALSE(runtime.input().GetMouseButton(0));
}

TEST_F(EventSystemTest, TheTopmostTargetWins)
{
    Probed("Below", {0, 0});
    Probe& above = Probed("Above", {20, 0});
    // Below covers x from -50 to 50 and Above from -30 to 70, so x = 10 lies in both and only the
    // drawing order decides.
    Press({10, 0});
    Release({10, 0});
    EXPECT_THAT(journal, ElementsAre("Above:Enter", "Above:Down", "Above:Select", "Above:Up", "Above:Click",
                                     "Above:Exit"));

    // Reordered, the other one is drawn last and takes the press.
    above.gameObject().SetAsFirstSibling();
    journal.clear();
    Press({10, 0});
    // Select is sent again because the selection passes from Above to Below.
    EXPECT_THAT(journal, ElementsAre("Below:Enter", "Below:Down", "Below:Select"));
}

// Each object added after Back covers it and would win by drawing order, so the press reaches Back
// only if all of them are passed over: an inactive object, an image with raycasts off, a text and
// a disabled image.
TEST_F(EventSystemTest, TargetsThatCannotBeHitAreSkipped)
{
    Probed("Back", {0, 0});
    GameObject& hidden = Square("Hidden", {0, 0});
    hidden.AddComponent<Probe>(journal);
    hidden.SetActive(false);
    Square("NoRaycast", {0, 0}).GetComponent<Engine::Image>()->SetRaycastTarget(false);
    GameObject& label = MakeObject("Label");
    label.rectTransform().SetSizeDelta({100, 100});
    label.AddComponent<Engine::Text>().SetText("over the square");
    Square("Disabled", {0, 0}).GetComponent<Engine::Image>()->SetEnabled(false);

    Press({0, 0});
    EXPECT_THAT(journal, ElementsAre("Back:Enter", "Back:Down", "Back:Select"));
}

// The child's image is hit first, but it has no handler, so the search climbs to the parent, which
// then gets the whole sequence as if hit itself.
TEST_F(EventSystemTest, HandlerSearchBubblesToTheParent)
{
    Probe& parent = Probed("Parent", {0, 0});
    Square("Child", {0, 0}, &parent.gameObject()); // an image without handlers, drawn on top
    Press({0, 0});
    Release({0, 0});
    EXPECT_THAT(journal, ElementsAre("Parent:Enter", "Parent:Down", "Parent:Select", "Parent:Up",
                                     "Parent:Click", "Parent:Exit"));
    // pointerPress names the object whose handler took the press, not the child image under the
    // pointer.
    EXPECT_EQ(parent.lastData.pointerPress, &parent.gameObject());
}

// Enter goes to the hit object and then to its ancestors, whereas Down stops at the nearest
// handler. Crossing from Left to Right keeps Parent entered, since it is an ancestor of both.
TEST_F(EventSystemTest, MovingBetweenChildrenOfTheSameParentDoesNotReEnterIt)
{
    Probe& parent = Probed("Parent", {0, 0});
    // Widened to reach from -200 to 200, so the gap between Left and Right, from -50 to 50, still
    // belongs to Parent.
    parent.gameObject().rectTransform().SetSizeDelta({400, 100});
    Probed("Left", {-100, 0}, &parent.gameObject());
    Probed("Right", {100, 0}, &parent.gameObject());
    Press({-100, 0});
    Move({100, 0});
    EXPECT_THAT(journal, ElementsAre("Left:Enter", "Parent:Enter", "Left:Down", "Left:Select",
                                     "Left:BeginDrag", "Left:Exit", "Right:Enter"));
}

TEST_F(EventSystemTest, AFastMoveEntersEveryObjectOnItsPathInOrderAfterTheDragBegins)
{
    // Four squares in a row with gaps between them; the pointer jumps over them in one event.
    Probed("A", {0, 0});
    // With 100 wide squares every 120 units, B covers 70 to 170, C 190 to 290 and D 310 to 410,
    // which leaves gaps of 20.
    Probed("B", {120, 0});
    Probed("C", {240, 0});
    Probed("D", {360, 0});
    Press({0, 0});
    Move({360, 0});
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down", "A:Select", "A:BeginDrag", "A:Exit", "B:Enter",
                                     "B:Exit", "C:Enter", "C:Exit", "D:Enter"));

    // The way back, in one event too.
    journal.clear();
    // The path is walked from D towards A, so the order turns round, and BeginDrag does not come a
    // second time.
    Move({0, 0});
    EXPECT_THAT(journal, ElementsAre("D:Exit", "C:Enter", "C:Exit", "B:Enter", "B:Exit", "A:Enter"));
}

TEST_F(EventSystemTest, AJumpStraightOntoANeighbourStillBeginsTheDragOnThePressedObject)
{
    // Touching squares, pressed near the shared edge: the drag still begins before B is entered.
    Probe& a = Probed("A", {0, 0});
    Probed("B", {100, 0});
    // A ends at x = 50, where B starts. Pressing at 40 leaves only 10 units of A on the way to B.
    Press({40, 0});
    Move({100, 0});
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down", "A:Select", "A:BeginDrag", "A:Exit", "B:Enter"));
    EXPECT_EQ(a.lastData.pointerPress, &a.gameObject());
}

// One unit short of the threshold sends nothing, one unit past it sends BeginDrag, and the further
// move to 30 does not repeat it.
TEST_F(EventSystemTest, DragBeginsOncePastTheThreshold)
{
    Probe& probe = Probed("A", {0, 0});
    Press({0, 0});
    Move({Engine::EventSystem::kDragThreshold - 1.0f, 0});
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down", "A:Select"));
    Move({Engine::EventSystem::kDragThreshold + 1.0f, 0});
    Move({30, 0});
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down", "A:Select", "A:BeginDrag"));
    EXPECT_FLOAT_EQ(probe.lastData.pressPosition.x, kCentre.x);
    // The event carries the position of the move that crossed the threshold, while pressPosition
    // keeps the point of the press.
    EXPECT_FLOAT_EQ(probe.lastData.position.x, kCentre.x + Engine::EventSystem::kDragThreshold + 1.0f);
}

// Releasing the button does not clear the selection, so the second press on A brings Enter and
// Down but no Select.
TEST_F(EventSystemTest, SelectIsSentOnlyWhenTheSelectionChanges)
{
    Probed("A", {0, 0});
    Press({0, 0});
    Release({0, 0});
    journal.clear();
    Press({0, 0});
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down"));
}

// Two full clicks queued before a single frame must both count. Afterwards the down and up flags
// are both set for that frame, while the held state is that of the last event, released.
TEST_F(EventSystemTest, EventsOfOneFrameAreRoutedInOrder)
{
    Clicker& clicker = Square("A", {0, 0}).AddComponent<Clicker>();
    runtime.input().QueuePointerDown(kCentre);
    runtime.input().QueuePointerUp(kCentre);
    runtime.input().QueuePointerDown(kCentre);
    runtime.input().QueuePointerUp(kCentre);
    Frames(1);
    EXPECT_EQ(clicker.clicks, 2);
    EXPECT_TRUE(runtime.input().GetMouseButtonDown(0));
    EXPECT_TRUE(runtime.input().GetMouseButtonUp(0));
    EXPECT_FALSE(runtime.input().GetMouseButton(0));
}

// Destruction inside OnPointerDown ends the sequence at once: Select, which normally follows Down,
// is not sent, and the later move and release find no press target.
TEST_F(EventSystemTest, PressTargetDestroyedByItsOwnHandlerIsForgotten)
{
    Probe& probe = Probed("A", {0, 0});
    GameObject& object = probe.gameObject();
    probe.onDown = [&object] { object.Destroy(); };
    Press({0, 0});
    EXPECT_EQ(runtime.eventSystem().pressed(), nullptr);
    Move({50, 0});
    Release({0, 0});
    EXPECT_THAT(journal, ElementsAre("A:Enter", "A:Down"));
}

// Covers both ways to click: by pointer and by calling Click(). With interactable off neither
// raises onClick, so the count stays at 1.
TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable)
{
    GameObject& object = Square("Button", {0, 0});
    auto& button = object.AddComponent<Engine::Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });

    Press({0, 0});
    EXPECT_TRUE(button.isPressed());
    Release({0, 0});
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    Press({0, 0});
    Release({0, 0});
    button.Click();
    EXPECT_EQ(clicks, 1);
}

// The toggle starts on, so the first click turns it off and swaps the graphics: On is hidden and
// Off is shown.
TEST_F(EventSystemTest, ToggleFlipsOnClickAndShowsItsGraphics)
{
    GameObject& object = Square("Toggle", {0, 0});
    GameObject& on = MakeObject("On", &object);
    GameObject& off = MakeObject("Off", &object);
    auto& toggle = object.AddComponent<Engine::Toggle>();
    toggle.SetGraphic(&on);
    toggle.SetOffGraphic(&off);
    std::vector<bool> changes;
    toggle.onValueChanged.Subscribe([&](bool value) { changes.push_back(value); });

    Press({0, 0});
    Release({0, 0});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());

    toggle.SetIsOnWithoutNotify(true);
    // The silent setter has already made the value true, so this call changes nothing and raises
    // nothing; changes still holds just the false from the click.
    toggle.SetIsOn(true);
    EXPECT_THAT(changes, ElementsAre(false));
    EXPECT_TRUE(on.activeSelf());
}

// Text typed before the field has focus is dropped, not kept for later. A press outside the field
// ends the edit and reports the final text once.
TEST_F(EventSystemTest, InputFieldTakesTextWhileFocusedAndEndsEditOnAPressElsewhere)
{
    GameObject& object = Square("Field", {0, 0});
    auto& field = object.AddComponent<Engine::InputField>();
    auto& label = MakeObject("Label", &object).AddComponent<Engine::Text>();
    field.SetTextComponent(&label);
    field.SetContentType(Engine::InputField::ContentType::IntegerNumber);
    field.SetCharacterLimit(4);
    std::vector<std::string> ended;
    field.onEndEdit.Subscribe([&](const std::string& text) { ended.push_back(text); });

    runtime.input().QueueText("7");
    Frames(1);
    EXPECT_EQ(field.text(), "") << "not focused yet";

    Press({0, 0});
    Release({0, 0});
    ASSERT_TRUE(field.isFocused());
    // A minus is taken only at the front and the letter is refused, so this leaves "-12". From
    // "345" just the 3 fits the limit of 4, giving "-123", and Backspace takes it back to "-12".
    runtime.input().QueueText("-1a2-");
    runtime.input().QueueText("345");
    runtime.input().QueueKey(Engine::Key::Backspace);
    Frames(1);
    EXPECT_EQ(field.text(), "-12");
    EXPECT_EQ(label.text(), "-12");

    Press({300, 0});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(runtime.eventSystem().focusedField(), nullptr);
    EXPECT_THAT(ended, ElementsAre("-12"));
}

// A click selects the whole text. The refused "x" leaves that selection alone, "3" replaces "15",
// and "4" is then appended, giving "34".
TEST_F(EventSystemTest, AClickSelectsTheFieldsTextSoTheFirstTypingOrBackspaceReplacesIt)
{
    auto& field = Square("Field", {0, 0}).AddComponent<Engine::InputField>();
    field.SetContentType(Engine::InputField::ContentType::IntegerNumber);
    field.SetText("15");
    Press({0, 0});
    Release({0, 0});
    runtime.input().QueueText("x"); // refused: the selection stays
    runtime.input().QueueText("3");
    runtime.input().QueueText("4");
    Frames(1);
    EXPECT_EQ(field.text(), "34");

    Press({0, 0});
    Release({0, 0});
    // Removes the whole selected "34"; had it taken one character, the result would be "37"
    // instead of "7".
    runtime.input().QueueKey(Engine::Key::Backspace);
    runtime.input().QueueText("7");
    Frames(1);
    EXPECT_EQ(field.text(), "7");
}

// The press first ends the field's edit, and that handler destroys the object under the pointer.
// The press must then find no target, so Other hears nothing and neither hovered() nor pressed()
// is left pointing at it.
TEST_F(EventSystemTest, EndOfEditingMayRemoveWhatThePressLandsOn)
{
    auto& field = Square("Field", {0, 0}).AddComponent<Engine::InputField>();
    Probe& other = Probed("Other", {300, 0});
    GameObject& otherObject = other.gameObject();
    field.onEndEdit.Subscribe([&](const std::string&) { otherObject.Destroy(); });
    field.Focus();

    Press({300, 0});
    Release({300, 0});
    EXPECT_EQ(runtime.eventSystem().hovered(), nullptr);
    EXPECT_EQ(runtime.eventSystem().pressed(), nullptr);
    EXPECT_TRUE(journal.empty());
}

// One row of the filter table. A limit of 0 means no limit.
struct FilterCase
{
    Engine::InputField::ContentType type;
    int limit;
    const char* typed;
    const char* expected;
};

TEST_F(EventSystemTest, InputFieldFiltersByContentTypeAndLimit)
{
    using Type = Engine::InputField::ContentType;
    // The limit counts characters, not bytes: in the last row the accented letter takes two bytes,
    // so three characters fill four. A line break is dropped from Standard text.
    const FilterCase cases[] = {
        {Type::IntegerNumber, 0, "12ab34", "1234"},        {Type::IntegerNumber, 0, "-5-5", "-55"},
        {Type::IntegerNumber, 2, "98765", "98"},           {Type::Standard, 0, "two\nlines", "twolines"},
        {Type::Standard, 3, "h\xc3\xa9llo", "h\xc3\xa9l"},
    };
    auto& field = MakeObject("Field").AddComponent<Engine::InputField>();
    for (const FilterCase& c : cases)
    {
        field.SetContentType(c.type);
        field.SetCharacterLimit(c.limit);
        // One field serves all the rows, so each starts from empty text, after its type and limit
        // are set.
        field.SetText("");
        field.SetText(c.typed);
        EXPECT_EQ(field.text(), c.expected) << c.typed;
    }
}

} // namespace
