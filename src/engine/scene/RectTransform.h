#pragma once
// The layout rectangle every GameObject carries.
//
// Local space of a rectangle: its pivot is the origin, y grows upward. The anchor box is
// [anchorMin, anchorMax] of the parent's rectangle; sizeDelta is the size beyond the anchor box;
// anchoredPosition is the pivot's offset from the anchor reference point (the point of the anchor
// box at the pivot's fraction). World space is screen pixels, origin bottom-left, y up; the canvas
// root maps its 1080 x 1920 reference rectangle onto the window.
//
//   rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
//   rt.SetSizeDelta({200, 80});
//   rt.SetAnchoredPosition({0, -300});
//   Vector2 p = other.InverseTransformPoint(rt.WorldPosition());

#include "engine/core/Matrix2D.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine
{

class RectTransform final : public Component
{
public:
    using Component::Component;

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 localScale() const { return _localScale; }
    /** rotation about the pivot in degrees, counter-clockwise */
    float localRotation() const { return _localRotation; }

    void SetAnchorMin(Vector2 v) { Assign(_anchorMin, v); }
    void SetAnchorMax(Vector2 v) { Assign(_anchorMax, v); }
    void SetAnchors(Vector2 min, Vector2 max)
    {
        Assign(_anchorMin, min);
        Assign(_anchorMax, max);
    }
    void SetPivot(Vector2 v) { Assign(_pivot, v); }
    void SetAnchoredPosition(Vector2 v) { Assign(_anchoredPosition, v); }
    void SetSizeDelta(Vector2 v) { Assign(_sizeDelta, v); }
    void SetLocalScale(Vector2 v) { Assign(_localScale, v); }
    void SetLocalRotation(float degrees);
    /** anchors and pivot at the centre, with this size */
    void SetCentered(Vector2 size);
    /** anchors at the parent's corners with zero offsets: covers the parent */
    void Stretch();

    /** the rectangle's size: the anchor box in the parent plus sizeDelta */
    Vector2 Size() const;
    /** the rectangle in its own local space (pivot at the origin) */
    Rect LocalRect() const;
    /** the pivot's position in the parent's local space */
    Vector2 LocalPosition() const;
    /** sets the anchored position so the pivot lands at this point of the parent's local space */
    void SetLocalPosition(Vector2 position);

    /** local space to world space */
    Matrix2D LocalToWorld() const;
    /** world space to local space; the identity while a scale of 0 flattens the rectangle */
    Matrix2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    /** the pivot in world space */
    Vector2 WorldPosition() const;
    /** moves the rectangle so its pivot lands at this world point */
    void SetWorldPosition(Vector2 position);
    /** a point of the local space in world space */
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().TransformPoint(local); }
    /** a world point in the local space (see WorldToLocal for a flattened rectangle) */
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().TransformPoint(world); }
    /** the four corners in world space: bottom-left, top-left, top-right, bottom-right */
    void GetWorldCorners(Vector2 (&corners)[4]) const;
    /** whether a world point lies inside the (possibly rotated) rectangle */
    bool ContainsWorldPoint(Vector2 world) const;

    /** attaches the object under parent; with worldPositionStays it keeps its world position, scale and
     * rotation */
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    RectTransform* parent() const;

    /** set by the canvas: the world matrix of a root rectangle (the canvas scale) */
    void SetRootMatrix(const Matrix2D& m);

private:
    friend class GameObject;

    void Assign(Vector2& field, Vector2 value)
    {
        if (!(field == value))
        {
            field = value;
            MarkDirty();
        }
    }
    /** drops the cached layout of this rectangle and of every rectangle under it */
    void MarkDirty();
    /** lays the rectangle out again (parents first) when something moved since the last time */
    void Refresh() const;

    // The layout as last computed. A clean rectangle has clean parents, so a dirty one has dirty
    // children: marking can stop at the first rectangle that is dirty already. What a widget reads to
    // draw comes first, next to the component's own fields: a frame's walk reads few cache lines.
    mutable bool _dirty = true;
    // Its object was destroyed: it has left its parent's children, so no move reaches it.
    bool _detached = false;
    mutable Vector2 _size{};
    Vector2 _pivot{0.5f, 0.5f};
    mutable Matrix2D _localToWorld{};

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _localScale{1.0f, 1.0f};
    float _localRotation = 0.0f;
    Matrix2D _rootMatrix{};
    mutable Vector2 _anchorReference{};
    mutable Vector2 _localPosition{};
};

} // namespace Engine
