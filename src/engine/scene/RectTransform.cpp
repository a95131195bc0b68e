#include "engine/scene/RectTransform.h"

#include "engine/scene/GameObject.h"

#include <cmath>
#include <numbers>

namespace Engine
{

namespace
{

// The parent's rectangle in the parent's local space; a root lays out against a point.
Rect ParentRect(const RectTransform& rect)
{
    if (const RectTransform* parent = rect.parent())
    {
        return parent->LocalRect();
    }
    return {};
}

Vector2 AnchorReference(const RectTransform& rect)
{
    const Rect box = ParentRect(rect);
    const Vector2 min = box.Min() + Vector2::Scale(rect.anchorMin(), box.Size());
    const Vector2 max = box.Min() + Vector2::Scale(rect.anchorMax(), box.Size());
    return min + Vector2::Scale(rect.pivot(), max - min);
}

} // namespace

void RectTransform::SetCentered(Vector2 size)
{
    _anchorMin = {0.5f, 0.5f};
    _anchorMax = {0.5f, 0.5f};
    _pivot = {0.5f, 0.5f};
    _sizeDelta = size;
}

void RectTransform::Stretch()
{
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    _anchoredPosition = {};
    _sizeDelta = {};
}

Vector2 RectTransform::Size() const
{
    const Rect box = ParentRect(*this);
    return Vector2::Scale(_anchorMax - _anchorMin, box.Size()) + _sizeDelta;
}

Rect RectTransform::LocalRect() const
{
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalPosition() const
{
    return AnchorReference(*this) + _anchoredPosition;
}

void RectTransform::SetLocalPosition(Vector2 position)
{
    _anchoredPosition = position - AnchorReference(*this);
}

Matrix2D RectTransform::LocalToWorld() const
{
    const Matrix2D local = Matrix2D::TRS(LocalPosition(), _localRotation, _localScale);
    if (const RectTransform* p = parent())
    {
        return p->LocalToWorld() * local;
    }
    return _rootMatrix * local;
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
    const Matrix2D world = LocalToWorld();
    gameObject().SetParent(target);
    if (!worldPositionStays || gameObject().parent() != target)
    {
        return;
    }
    // Split the new local matrix back into position, rotation and scale.
    const Matrix2D parentToWorld = target != nullptr ? target->rectTransform().LocalToWorld() : _rootMatrix;
    const Matrix2D local = parentToWorld.Inverse() * world;
    const float scaleX = std::sqrt(local.a * local.a + local.b * local.b);
    const float det = local.a * local.d - local.b * local.c;
    const float scaleY = scaleX > 0.0f ? det / scaleX : std::sqrt(local.c * local.c + local.d * local.d);
    float degrees = scaleX > 0.0f ? std::atan2(local.b, local.a) * 180.0f / std::numbers::pi_v<float> : 0.0f;
    if (std::abs(degrees) < 1e-4f)
    {
        degrees = 0.0f;
    }
    _localScale = {scaleX, scaleY};
    _localRotation = degrees;
    SetLocalPosition({local.tx, local.ty});
}

} // namespace Engine
