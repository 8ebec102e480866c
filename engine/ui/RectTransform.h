#pragma once

#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/Affine2D.h"

#include <array>

namespace tessivo {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Bottom, Top };

// The UI rectangle of an object, placed in its parent's rectangle by anchors,
// pivot, anchored position and size delta. UI world space is canvas units:
// origin bottom-left, y up. Objects without a RectTransform in the parent chain
// are roots: their parent rectangle is the canvas, or an empty one at the origin.
class RectTransform final : public Component {
public:
    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    Vec3 LocalScale() const { return m_localScale; }
    float Rotation() const { return m_rotation; } // degrees about the screen axis
    float LocalZ() const { return m_localZ; }     // kept for callers that set a depth; not drawn

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max) { SetAnchorMin(min); SetAnchorMax(max); }
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec3 v);
    void SetRotation(float degrees);
    void SetLocalZ(float z) { m_localZ = z; }

    // Edges relative to the anchors: offsetMin is the lower-left corner's offset
    // from the lower-left anchor, offsetMax the upper-right's from the upper-right.
    Vec2 OffsetMin() const { return m_anchoredPosition - m_sizeDelta.Scale(m_pivot); }
    Vec2 OffsetMax() const { return m_anchoredPosition + m_sizeDelta.Scale(Vec2 { 1, 1 } - m_pivot); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The rectangle in its own space (the pivot at the origin).
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    // The parent rectangle this one is placed in, in the parent's own space.
    Rect ParentRect() const;
    RectTransform* ParentTransform() const;

    // The pivot's place in the parent's space; setting it moves the anchored position.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);

    Affine2D LocalToParent() const;
    // The same for a known parent rectangle (walks that go down the tree).
    Rect RectIn(Rect parentRect) const;
    Affine2D LocalToParentIn(Rect parentRect) const;
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vec2, 4> WorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    Vec2 WorldPosition() const { return LocalToWorld().Apply({ 0, 0 }); }
    void SetWorldPosition(Vec2 world);
    Vec2 LossyScale() const;

    // Keeps the anchors and changes the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the rect inset from it (layout groups use this).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    static const PropertyTable& Properties();

private:
    Vec2 m_anchorMin { 0.5f, 0.5f };
    Vec2 m_anchorMax { 0.5f, 0.5f };
    Vec2 m_pivot { 0.5f, 0.5f };
    Vec2 m_anchoredPosition {};
    Vec2 m_sizeDelta { 100, 100 };
    Vec3 m_localScale { 1, 1, 1 };
    float m_rotation = 0;
    float m_localZ = 0;
};

// The object's RectTransform, added when missing.
RectTransform& RectOf(GameObject& object);

} // namespace tessivo
