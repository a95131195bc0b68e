#pragma once
// The tree of objects. It owns the root objects (the canvas among them) and walks them once a
// frame. Changes to the tree during a walk are safe: objects added during the walk join from the
// next frame; destroyed objects leave the tree at once and are freed after the frame step.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{

class Component;
class GameObject;
class Graphic;
class RectClip;
class RectTransform;

class Scene
{
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    /** the first object of that name in the tree, depth first; null when none */
    GameObject* Find(std::string_view name) const;

    /** one step of the drawing walk: a widget to draw, or the start or the end of a clip */
    struct DrawStep
    {
        const Graphic* graphic = nullptr; // draws this widget
        const RectClip* clip = nullptr;   // starts this clip; a step with neither ends the last one started
        const RectTransform* rect = nullptr; // the widget's or the clip's, for reading ahead of the walk
    };
    /** the enabled widgets of the active objects in drawing order, each object's first enabled clip
        around its own widgets and its children's; kept until what is active changes */
    const std::vector<DrawStep>& DrawWalk() const;

    /** Start (once) and Update of every active, enabled component, in tree order */
    void Update();
    /** OnApplicationPause of every active, enabled component, in tree order */
    void NotifyPause(bool paused);
    /** OnApplicationQuit of every active, enabled component, in tree order */
    void NotifyQuit();
    /** frees the objects destroyed since the last call */
    void FlushDestroyed();
    /** destroys everything now (end of the run) */
    void Clear();

    // Used by GameObject.
    void AddRoot(std::unique_ptr<GameObject> object);
    /** takes a root object out of the tree and hands it over; null when it is not a root */
    std::unique_ptr<GameObject> TakeRoot(GameObject& object);
    /** keeps a destroyed object allocated until the next FlushDestroyed */
    void Bury(std::unique_ptr<GameObject> object);
    bool isWalking() const { return _walking > 0; }
    /** an object was made, switched, moved, reordered or destroyed, or a component added or switched:
        what is active may differ */
    void NoteActivityChange() { ++_activityChanges; }

private:
    void CollectActive(GameObject& object, std::vector<Component*>& out) const;
    void CollectDrawing(const GameObject& object) const;
    std::vector<Component*> EnabledComponents() const;

    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<std::unique_ptr<GameObject>> _destroyed;
    std::vector<Component*> _walkList; // kept from frame to frame while nothing it depends on changes
    std::uint64_t _walkListChanges = ~std::uint64_t{0}; // the activity changes it was collected at
    // The drawing walk, made again after a change of what is active: a frame then visits only the widgets
    // it draws, not every object, component and inactive subtree of the tree.
    mutable std::vector<DrawStep> _drawWalk;
    mutable std::uint64_t _drawWalkChanges = ~std::uint64_t{0};
    int _walking = 0;
    std::uint64_t _activityChanges = 0;
};

} // namespace Engine
