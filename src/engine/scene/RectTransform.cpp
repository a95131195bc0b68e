/*
 * Computes the layout of rectangles on demand. Changing a field marks the rectangle and everything
 * under it dirty; reading a size, position or matrix runs Refresh, which brings the parents up to
 * date first and then caches this rectangle's results. Placing a rectangle in world space works
 * back through the parent's inverse matrix and ends in the anchored position, so later changes of
 * the parent still carry the rectangle along.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/GameObject.h"

#include <cmath>
#include <numbers>

namespace Engine
{

namespace
{

// The point of the anchor box (in the parent's rectangle) at the pivot's fraction.
Vector2 AnchorReference(const Rect& box, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot)
{
    // In a parent 200 wide with a centred pivot, box runs from -100 to 100: anchors 0.25 and 0.75
    // give -50 and 50, and a pivot of 0.5 lands at 0.
    const Vector2 min = box.Min() + Vector2::Scale(anchorMin, box.Size());
    const Vector2 max = box.Min() + Vector2::Scale(anchorMax, box.Size());
    return min + Vector2::Scale(pivot, max - min);
}

} // namespace

void RectTransform::MarkDirty()
{
    if (_dirty)
    {
        return;
    }
    _dirty = true;
    for (const auto& child : gameObject().children())
    {
        child->rectTransform().MarkDirty();
    }
}

void RectTransform::Refresh() const
{
    // A destroyed object has left its parent's list of children, so no move reaches it: it lays out
    // afresh on every call for as long as it is still readable.
    if (!_dirty && !_detached)
    {
        return;
    }
    // A root lays out against a point.
    Rect box{};
    Matrix2D parentToWorld = _rootMatrix;
    if (const RectTransform* p = parent())
    {
        // _localToWorld is read straight from the field below, so the parent must be current
        // first.
        p->Refresh();
        box = p->LocalRect();
        parentToWorld = p->_localToWorld;
    }
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give 180; equal anchors, or the
    // empty box of a root, leave sizeDelta alone.
    _size = Vector2::Scale(_anchorMax - _anchorMin, box.Size()) + _sizeDelta;
    _anchorReference = AnchorReference(box, _anchorMin, _anchorMax, _pivot);
    _localPosition = _anchorReference + _anchoredPosition;
    _localToWorld = parentToWorld * Matrix2D::TRS(_localPosition, _localRotation, _localScale);
    _dirty = false;
}

void RectTransform::SetLocalRotation(float degrees)
{
    if (_localRotation != degrees)
    {
        _localRotation = degrees;
        MarkDirty();
    }
}

void RectTransform::SetRootMatrix(const Matrix2D& m)
{
    _rootMatrix = m;
    MarkDirty();
}

void RectTransform::SetCentered(Vector2 size)
{
    Assign(_anchorMin, {0.5f, 0.5f});
    Assign(_anchorMax, {0.5f, 0.5f});
    Assign(_pivot, {0.5f, 0.5f});
    Assign(_sizeDelta, size);
}

void RectTransform::Stretch()
{
    // The pivot keeps its value: with a zero offset it sits at its own fraction of the parent, so
    // the parent is covered whatever the pivot is.
    Assign(_anchorMin, {0.0f, 0.0f});
    Assign(_anchorMax, {1.0f, 1.0f});
    Assign(_anchoredPosition, {});
    Assign(_sizeDelta, {});
}

Vector2 RectTransform::Size() const
{
    Refresh();
    return _size;
}

Rect RectTransform::LocalRect() const
{
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalPosition() const
{
    Refresh();
    return _localPosition;
}

void RectTransform::SetLocalPosition(Vector2 position)
{
    // _anchorReference may be stale until this runs, and the new offset is measured from it.
    Refresh();
    SetAnchoredPosition(position - _anchorReference);
}

Matrix2D RectTransform::LocalToWorld() const
{
    Refresh();
    return _localToWorld;
}

Vector2 RectTransform::WorldPosition() const
{
    return LocalToWorld().TransformPoint({});
}

void RectTransform::SetWorldPosition(Vector2 position)
{
    const Matrix2D parentToWorld = parent() != nullptr ? parent()->LocalToWorld() : _rootMatrix;
    SetLocalPosition(parentToWorld.Inverse().TransformPoint(position));
}

void RectTransform::GetWorldCorners(Vector2 (&corners)[4]) const
{
    const Rect r = LocalRect();
    const Matrix2D m = LocalToWorld();
    corners[0] = m.TransformPoint({r.x, r.y});
    corners[1] = m.TransformPoint({r.x, r.y + r.height});
    corners[2] = m.TransformPoint({r.x + r.width, r.y + r.height});
    corners[3] = m.TransformPoint({r.x + r.width, r.y});
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const
{
    const Matrix2D m = LocalToWorld();
    if (std::abs(m.a * m.d - m.b * m.c) < 1e-12f)
    {
        return false; // scaled to nothing: it covers no point
    }
    return LocalRect().Contains(m.Inverse().TransformPoint(world));
}

RectTransform* RectTransform::parent() const
{
    GameObject* p = gameObject().parent();
    return p != nullptr ? &p->rectTransform() : nullptr;
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays)
{
    GameObject* target = parent != nullptr ? &parent->gameObject() : nullptr;
    if (target == gameObject().parent())
    {
        return;
    }
    // Taken before the move, while the matrix still comes from the old parent.
    const Matrix2D world = LocalToWorld();
    gameObject().SetParent(target);
    // Without a completed move the local values still fit the old parent.
    if (!worldPositionStays || gameObject().parent() != target)
    {
        return;
    }
    // Split the new local matrix back into position, rotation and scale.
    const Matrix2D parentToWorld = target != nullptr ? target->rectTransform().LocalToWorld() : _rootMatrix;
    const Matrix2D local = parentToWorld.Inverse() * world;
    const float scaleX = std::sqrt(local.a * local.a + local.b * local.b);
    const float det = local.a * local.d - local.b * local.c;
    // The determinant carries the sign, so mirroring ends up in Y: a scale of (-2, 3) without
    // rotation gives scaleX 2, det -6, scaleY -3 and 180 degrees, which is the same matrix.
    const float scaleY = scaleX > 0.0f ? det / scaleX : std::sqrt(local.c * local.c + local.d * local.d);
    float degrees = scaleX > 0.0f ? std::atan2(local.b, local.a) * 180.0f / std::numbers::pi_v<float> : 0.0f;
    if (std::abs(degrees) < 1e-4f)
    {
        degrees = 0.0f;
    }
    SetLocalScale({scaleX, scaleY});
    SetLocalRotation(degrees);
    SetLocalPosition({local.tx, local.ty});
}

} // namespace Engine
