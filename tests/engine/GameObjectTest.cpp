/*
 * Checks the object tree and the life of its components: activation, the order of the lifecycle
 * calls, destruction, routines, tweens and lookups. Recorders append each call to one shared
 * journal, and the tests compare it after stepping a chosen number of frames. Many cases change
 * the tree from inside an Update or a routine. Destroyed objects leave the tree at once but are
 * freed at the end of the frame, which is why references to them may still be used until then.
 */
#include "engine/scene/GameObject.h"

#include "engine/Runtime.h"
#include "engine/routines/Routine.h"
#include "engine/scene/RectTransform.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Engine::GameObject;
using ::testing::ElementsAre;

// Writes each lifecycle call as "name:Hook" into a shared journal.
class Recorder : public Engine::Component
{
public:
    // The label is passed in and not taken from the object, so two recorders on one object can be
    // told apart.
    Recorder(GameObject& owner, std::vector<std::string>& journal, std::string name)
        : Component(owner), _journal(journal), _name(std::move(name))
    {
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        // Noted before the callback, so whatever the callback sets off appears after this Update
        // in the journal.
        Note("Update");
        if (onUpdate)
        {
            onUpdate();
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    std::function<void()> onUpdate;

private:
    // Lines look like "a:Start"; one test relies on the ":Update" ending to pick out updates.
    void Note(const char* hook) { _journal.push_back(_name + ":" + hook); }

    std::vector<std::string>& _journal;
    std::string _name;
};

// Carries a routine that does not finish by itself, so a test can see whether something else ended
// it.
class Spinner : public Engine::Component
{
public:
    using Component::Component;

    Engine::Routine Count()
    {
        for (;;)
        {
            // Counts how often the body has run, so a value that stays put shows that the routine
            // is no longer resumed.
            ++ticks;
            co_await Engine::NextFrame{};
        }
    }

    int ticks = 0;
};

class GameObjectTest : public Support::RuntimeFixture
{
protected:
    std::vector<std::string> journal;
};

// Lists direct children in sibling order and does not go deeper.
std::vector<std::string> Names(const GameObject& parent)
{
    std::vector<std::string> names;
    for (const auto& child : parent.children())
    {
        names.push_back(child->name());
    }
    return names;
}

// Switching a parent off leaves the leaf's own flag set, which is why the leaf comes back when the
// parent does.
TEST_F(GameObjectTest, ActiveInHierarchyFollowsEveryParent)
{
    GameObject& top = MakeObject("Top");
    GameObject& middle = MakeObject("Middle", &top);
    GameObject& leaf = MakeObject("Leaf", &middle);

    top.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());

    top.SetActive(true);
    middle.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(top.activeInHierarchy());

    middle.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

TEST_F(GameObjectTest, LifecycleRunsAwakeEnableAndStartBeforeTheFirstUpdate)
{
    GameObject& object = MakeObject("Object");
    object.AddComponent<Recorder>(journal, "a");
    // Awake and OnEnable run inside AddComponent on an active object; Start waits for the first
    // frame.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));

    Frames(2);
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"));
}

// Start runs as a pass of its own: were it done object by object, "a:Update" would come before
// "b:Start".
TEST_F(GameObjectTest, StartsEveryNewComponentBeforeAnyUpdateOfTheFrame)
{
    GameObject& first = MakeObject("First");
    GameObject& second = MakeObject("Second");
    first.AddComponent<Recorder>(journal, "a");
    second.AddComponent<Recorder>(journal, "b");
    journal.clear();

    Frames(1);
    EXPECT_THAT(journal, ElementsAre("a:Start", "b:Start", "a:Update", "b:Update"));
}

// A component added under an inactive parent hears nothing, not even Awake, until the parent is
// switched on.
TEST_F(GameObjectTest, ComponentOfAnInactiveObjectWakesWhenTheObjectIsFirstActivated)
{
    GameObject& parent = MakeObject("Parent");
    parent.SetActive(false);
    GameObject& child = MakeObject("Child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    Frames(1);
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    Frames(1);
    // Off and on again without a frame between: only OnDisable and OnEnable come, since Awake and
    // Start happen once.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(journal,
                ElementsAre("c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:OnDisable", "c:OnEnable"));
}

// The child was switched off by its own flag, so nothing changes for it when the parent goes off
// and comes back.
TEST_F(GameObjectTest, DeactivatingAnAlreadyInactiveChildTellsItNothing)
{
    GameObject& parent = MakeObject("Parent");
    GameObject& child = MakeObject("Child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    child.SetActive(false);
    journal.clear();

    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameObjectTest, DisabledComponentSkipsUpdateAndHearsEnableAgain)
{
    GameObject& object = MakeObject("Object");
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    // Gets Start out of the way, so the journal below shows that enabling again does not repeat
    // it.
    Frames(1);
    journal.clear();

    recorder.SetEnabled(false);
    Frames(1);
    recorder.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("a:OnDisable", "a:OnEnable", "a:Update"));
}

// Killer updates first, so victim and its child are still due in this frame when they are
// destroyed, and neither may be updated. The whole subtree hears OnDisable before any of it hears
// OnDestroy, parent before child.
TEST_F(GameObjectTest, DestroyingAnotherObjectDuringUpdateIsSafe)
{
    GameObject& killer = MakeObject("Killer");
    GameObject& victim = MakeObject("Victim");
    MakeObject("VictimChild", &victim).AddComponent<Recorder>(journal, "child");
    auto& recorder = killer.AddComponent<Recorder>(journal, "killer");
    victim.AddComponent<Recorder>(journal, "victim");
    // Lets all three start, so the next frame would hold nothing but updates if nobody interfered.
    Frames(1);
    journal.clear();

    recorder.onUpdate = [&] { victim.Destroy(); };
    Frames(1);
    recorder.onUpdate = nullptr; // the victim is freed after this frame
    EXPECT_THAT(journal, ElementsAre("killer:Update", "victim:OnDisable", "child:OnDisable",
                                     "victim:OnDestroy", "child:OnDestroy"));
    EXPECT_EQ(runtime.scene().Find("Victim"), nullptr);
    Frames(2);
    EXPECT_THAT(Names(runtime.canvas()), ElementsAre("Killer"));
}

// One way to switch a component off, with a name for the failure message.
struct SwitchOff
{
    const char* name;
    // closed is an inactive object for the case that moves later under it; the other cases leave
    // it unused.
    std::function<void(GameObject& later, Recorder& laterRecorder, GameObject& closed)> apply;
};

// The frame's walk collects its components first; one switched off by an earlier Update must not be
// updated later in the same frame, whatever switched it off.
TEST_F(GameObjectTest, AComponentSwitchedOffByAnEarlierUpdateIsNotUpdatedThatFrame)
{
    const SwitchOff ways[] = {
        {"object deactivated", [](GameObject& later, Recorder&, GameObject&) { later.SetActive(false); }},
        {"component disabled",
         [](GameObject&, Recorder& recorder, GameObject&) { recorder.SetEnabled(false); }},
        {"moved under an inactive parent",
         [](GameObject& later, Recorder&, GameObject& closed) { later.SetParent(&closed); }},
        {"parent deactivated",
         [](GameObject& later, Recorder&, GameObject&) { later.parent()->SetActive(false); }},
    };
    for (const SwitchOff& way : ways)
    {
        // Drops what destroying the previous round's objects has written.
        journal.clear();
        GameObject& first = MakeObject("First");
        // A parent of its own, so one case can switch off later through its parent without
        // touching the switcher.
        GameObject& holder = MakeObject("Holder");
        GameObject& later = MakeObject("Later", &holder);
        GameObject& closed = MakeObject("Closed");
        closed.SetActive(false);
        auto& switcher = first.AddComponent<Recorder>(journal, "first");
        auto& laterRecorder = later.AddComponent<Recorder>(journal, "later");
        Frames(1);
        journal.clear();

        switcher.onUpdate = [&] { way.apply(later, laterRecorder, closed); };
        Frames(1);
        // The callback refers to objects of this round, so it must not run again once they are
        // destroyed.
        switcher.onUpdate = nullptr;
        EXPECT_THAT(journal, ElementsAre("first:Update", "later:OnDisable")) << way.name;
        first.Destroy();
        holder.Destroy();
        closed.Destroy();
        // Frees this round's objects before the next round builds new ones with the same names.
        Frames(1);
    }
}

// The component destroys the object it lives on while its own Update is still running, so the
// memory has to last until the frame ends. OnDisable and OnDestroy come at once, inside that call.
TEST_F(GameObjectTest, DestroyingItselfDuringUpdateLeavesTheTreeAtOnce)
{
    GameObject& object = MakeObject("Self");
    auto& recorder = object.AddComponent<Recorder>(journal, "self");
    recorder.onUpdate = [&] { object.Destroy(); };
    Frames(1); // freed at the end of the frame: nothing may touch it afterwards
    EXPECT_EQ(runtime.canvas().childCount(), 0);
    EXPECT_THAT(journal, ElementsAre("self:Awake", "self:OnEnable", "self:Start", "self:Update",
                                     "self:OnDisable", "self:OnDestroy"));
}

TEST_F(GameObjectTest, ObjectCreatedDuringUpdateJoinsInTheNextFrame)
{
    GameObject& spawner = MakeObject("Spawner");
    auto& recorder = spawner.AddComponent<Recorder>(journal, "spawner");
    bool spawned = false;
    recorder.onUpdate = [&]
    {
        // exchange returns the old value and sets true, so only the first Update spawns; otherwise
        // each frame would add one more.
        if (!std::exchange(spawned, true))
        {
            MakeObject("Spawned").AddComponent<Recorder>(journal, "spawned");
        }
    };
    Frames(1);
    // The new component wakes at once, inside the spawner's Update, but is neither started nor
    // updated in this frame.
    EXPECT_THAT(journal, ElementsAre("spawner:Awake", "spawner:OnEnable", "spawner:Start", "spawner:Update",
                                     "spawned:Awake", "spawned:OnEnable"));
    journal.clear();
    Frames(1);
    // In the next frame its Start precedes even the spawner's Update, since starts come before
    // updates.
    EXPECT_THAT(journal, ElementsAre("spawned:Start", "spawner:Update", "spawned:Update"));
}

// The routine belongs to a component of the child while the parent is destroyed, so the stop has
// to reach down the tree.
TEST_F(GameObjectTest, DestroyStopsTheRoutinesOfTheWholeSubtree)
{
    GameObject& parent = MakeObject("Parent");
    auto& spinner = MakeObject("Child", &parent).AddComponent<Spinner>();
    spinner.StartCoroutine(spinner.Count()).Detach();
    Frames(2);
    const int before = spinner.ticks;
    // Without this the last comparison could hold simply because the routine had not run at all.
    ASSERT_GT(before, 0);
    ASSERT_EQ(runtime.scheduler().CountFor(spinner), 1);

    parent.Destroy();
    // Checked with no frame in between: the routines are gone when Destroy returns, and spinner is
    // not freed yet.
    EXPECT_EQ(runtime.scheduler().CountFor(spinner), 0);
    EXPECT_EQ(spinner.ticks, before);
}

// Destroys its own object from inside one of its routines, as a popup that closes itself does.
class SelfDestroyer : public Engine::Component
{
public:
    SelfDestroyer(GameObject& owner, std::vector<std::string>& journal) : Component(owner), _journal(journal)
    {
    }

    // Destroy does not cut the body short: it goes on to the next co_await and writes "destroyed".
    // It is not resumed from there, so the last line must not appear in the journal.
    Engine::Routine DestroyLater()
    {
        co_await Engine::NextFrame{};
        gameObject().Destroy();
        _journal.push_back("destroyed");
        co_await Engine::NextFrame{};
        _journal.push_back("resumed after destroy");
    }

private:
    std::vector<std::string>& _journal;
};

TEST_F(GameObjectTest, RoutineCanDestroyItsOwnObject)
{
    GameObject& object = MakeObject("Popup");
    auto& component = object.AddComponent<SelfDestroyer>(journal);
    component.StartCoroutine(component.DestroyLater()).Detach();
    Frames(1); // the object is freed at the end of this frame
    EXPECT_THAT(journal, ElementsAre("destroyed"));
    // The suspended routine was dropped along with its object, so the scheduler has nothing left
    // to resume into freed memory.
    EXPECT_EQ(runtime.scheduler().Count(), 0);
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("destroyed"));
    EXPECT_EQ(runtime.canvas().childCount(), 0);
}

// Both ways of switching off end the routine for good instead of pausing it.
TEST_F(GameObjectTest, DeactivationAndDisableEndRoutines)
{
    GameObject& object = MakeObject("Object");
    auto& spinner = object.AddComponent<Spinner>();
    spinner.StartCoroutine(spinner.Count()).Detach();
    object.SetActive(false);
    EXPECT_EQ(runtime.scheduler().CountFor(spinner), 0);

    object.SetActive(true);
    // Switching the object on again did not bring the old routine back, so a new one is started
    // for the second case.
    spinner.StartCoroutine(spinner.Count()).Detach();
    spinner.SetEnabled(false);
    EXPECT_EQ(runtime.scheduler().CountFor(spinner), 0);
}

TEST_F(GameObjectTest, RoutineCannotStartOnAnInactiveObject)
{
    GameObject& object = MakeObject("Object");
    auto& spinner = object.AddComponent<Spinner>();
    object.SetActive(false);
    // Calling Count() only creates the routine. It is refused before its body runs even to the
    // first co_await, so ticks stays 0 and the handle is empty.
    const Engine::RoutineHandle handle = spinner.StartCoroutine(spinner.Count());
    EXPECT_FALSE(handle.IsSet());
    EXPECT_EQ(spinner.ticks, 0);
}

TEST_F(GameObjectTest, DestroyKillsTheTweensOfEveryDescendant)
{
    GameObject& parent = MakeObject("Parent");
    GameObject& child = MakeObject("Child", &parent);
    bool called = false;
    runtime.tweens().AnchorPosX(child.rectTransform(), 100.0f, 0.5f).OnComplete([&] { called = true; });
    ASSERT_EQ(runtime.tweens().CountFor(child), 1);

    parent.Destroy();
    // Runs well past the tween's 0.5 seconds, so a surviving tween would have completed and set
    // the flag.
    Seconds(1.0);
    EXPECT_EQ(runtime.tweens().CountFor(child), 0);
    EXPECT_FALSE(called);
}

TEST_F(GameObjectTest, SiblingOrderCanBeChanged)
{
    GameObject& parent = MakeObject("Parent");
    GameObject& a = MakeObject("A", &parent);
    GameObject& b = MakeObject("B", &parent);
    GameObject& c = MakeObject("C", &parent);
    EXPECT_THAT(Names(parent), ElementsAre("A", "B", "C"));
    EXPECT_EQ(b.GetSiblingIndex(), 1);

    a.SetAsLastSibling();
    EXPECT_THAT(Names(parent), ElementsAre("B", "C", "A"));
    a.SetAsFirstSibling();
    EXPECT_THAT(Names(parent), ElementsAre("A", "B", "C"));
    // The index is the place the object ends up at: C goes from 2 to 1 and pushes B to the end.
    c.SetSiblingIndex(1);
    EXPECT_THAT(Names(parent), ElementsAre("A", "C", "B"));
    c.SetSiblingIndex(99); // past the end: last
    EXPECT_THAT(Names(parent), ElementsAre("A", "B", "C"));
}

TEST_F(GameObjectTest, EachChangeOfTheTreeBetweenFramesShowsInTheNextFramesUpdates)
{
    // The frame's walk is kept while the tree stands still; every kind of change must end that.
    GameObject& parent = MakeObject("Parent");
    GameObject& first = MakeObject("First", &parent);
    GameObject& second = MakeObject("Second", &parent);
    first.AddComponent<Recorder>(journal, "a");
    auto& b = second.AddComponent<Recorder>(journal, "b");
    // The first frame runs the starts and the second repeats the walk over an unchanged tree, so
    // the changes below meet a walk that is already kept.
    Frames(2);

    // Runs one frame and returns the labels of the updated components in order. Start, enable and
    // disable lines are left out, because only the walk matters here.
    const auto nextFrame = [&]
    {
        journal.clear();
        Frames(1);
        std::vector<std::string> updated;
        for (const std::string& line : journal)
        {
            if (line.ends_with(":Update"))
            {
                // Cuts off ":Update", which is 7 characters long.
                updated.push_back(line.substr(0, line.size() - 7));
            }
        }
        return updated;
    };
    EXPECT_THAT(nextFrame(), ElementsAre("a", "b"));
    second.SetAsFirstSibling();
    EXPECT_THAT(nextFrame(), ElementsAre("b", "a")) << "reordered";
    first.AddComponent<Recorder>(journal, "c");
    EXPECT_THAT(nextFrame(), ElementsAre("b", "a", "c")) << "a component added";
    MakeObject("Third", &second).AddComponent<Recorder>(journal, "d");
    // The walk goes depth first, an object's components before its children, so d comes straight
    // after b and before First's a.
    EXPECT_THAT(nextFrame(), ElementsAre("b", "d", "a", "c")) << "a child made";
    MakeObject("Root").AddComponent<Recorder>(journal, "e");
    EXPECT_THAT(nextFrame(), ElementsAre("b", "d", "a", "c", "e")) << "a root made";
    b.SetEnabled(false);
    EXPECT_THAT(nextFrame(), ElementsAre("d", "a", "c", "e")) << "a component switched off";
    first.SetActive(false);
    EXPECT_THAT(nextFrame(), ElementsAre("d", "e")) << "an object switched off";
    second.SetParent(&first);
    // Second takes its child along, so d stops as well, although only its grandparent is inactive.
    EXPECT_THAT(nextFrame(), ElementsAre("e")) << "moved under an inactive object";
    first.SetActive(true);
    b.SetEnabled(true);
    // Second is now a child of First, so a and c come before b and d; that is the new tree order
    // and not the old one.
    EXPECT_THAT(nextFrame(), ElementsAre("a", "c", "b", "d", "e")) << "switched on again";
    first.Destroy();
    // Destroying First takes Second and Third with it, and only e is left.
    EXPECT_THAT(nextFrame(), ElementsAre("e")) << "destroyed";
}

TEST_F(GameObjectTest, SetParentMovesTheObjectAndFollowsTheNewParentsActiveState)
{
    GameObject& from = MakeObject("From");
    GameObject& to = MakeObject("To");
    to.SetActive(false);
    GameObject& moving = MakeObject("Moving", &from);
    moving.AddComponent<Recorder>(journal, "m");
    journal.clear();

    // The object's own flag is still set; it goes inactive only because the new parent is, and it
    // hears OnDisable as if switched off.
    moving.SetParent(&to);
    EXPECT_EQ(moving.parent(), &to);
    EXPECT_EQ(from.childCount(), 0);
    EXPECT_FALSE(moving.activeInHierarchy());
    EXPECT_THAT(journal, ElementsAre("m:OnDisable"));

    // A null parent makes it a root of the scene, placed last, and with no inactive parent above
    // it becomes active again.
    moving.SetParent(nullptr);
    EXPECT_EQ(moving.parent(), nullptr);
    EXPECT_TRUE(moving.activeInHierarchy());
    EXPECT_EQ(runtime.scene().roots().back().get(), &moving);
}

// Moving Top under its own leaf would close a loop and cut both off from the canvas, so the call
// leaves the tree as it was.
TEST_F(GameObjectTest, SetParentRefusesADescendantAsTheNewParent)
{
    GameObject& top = MakeObject("Top");
    GameObject& leaf = MakeObject("Leaf", &top);
    top.SetParent(&leaf);
    EXPECT_EQ(top.parent(), &runtime.canvas());
    EXPECT_EQ(leaf.parent(), &top);
}

TEST_F(GameObjectTest, FindSearchesDepthFirst)
{
    GameObject& a = MakeObject("A");
    // Lies two levels down but in an earlier branch than the other Target, so a depth-first search
    // meets it first; a search level by level would find the other one.
    GameObject& deep = MakeObject("Target", &MakeObject("A1", &a));
    MakeObject("Target");
    EXPECT_EQ(runtime.canvas().Find("Target"), &deep);
    EXPECT_EQ(runtime.scene().Find("A1"), deep.parent());
    EXPECT_EQ(runtime.scene().Find("Missing"), nullptr);
}

TEST_F(GameObjectTest, PauseResumeAndQuitReachActiveComponentsOnly)
{
    MakeObject("On").AddComponent<Recorder>(journal, "on");
    GameObject& off = MakeObject("Off");
    off.AddComponent<Recorder>(journal, "off");
    off.SetActive(false);
    // Drops the wake-up lines and the OnDisable, leaving only the calls sent to the whole
    // application.
    journal.clear();

    runtime.Pause(true);
    runtime.Pause(false);
    runtime.Quit();
    EXPECT_THAT(journal, ElementsAre("on:Pause", "on:Resume", "on:Quit"));
}

TEST_F(GameObjectTest, GetComponentFindsDerivedTypesOnTheObjectItsChildrenAndParents)
{
    GameObject& parent = MakeObject("Parent");
    GameObject& child = MakeObject("Child", &parent);
    auto& recorder = child.AddComponent<Recorder>(journal, "r");
    EXPECT_EQ(child.GetComponent<Engine::RectTransform>(), &child.rectTransform());
    EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), &recorder);
    // The search upwards begins with the object itself, so it finds the child's own recorder.
    EXPECT_EQ(child.GetComponentInParent<Recorder>(), &recorder);
    // Plain GetComponent looks at this one object, so the child's recorder does not count.
    EXPECT_EQ(parent.GetComponent<Recorder>(), nullptr);
}

} // namespace
