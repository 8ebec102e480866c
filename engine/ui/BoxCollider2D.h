#pragma once

#include "core/Handle.h"
#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"

#include <vector>

namespace tessivo {

class RectTransform;

// An axis-aligned box that follows its object's RectTransform and reports
// overlaps with other boxes to IContactHandler components on both objects.
// A size of (0, 0) takes the rect's size. Two static boxes (board cells) are
// never tested against each other.
class BoxCollider2D final : public Component {
public:
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 s) { m_size = s; }
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 o) { m_offset = o; }
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool on) { m_isTrigger = on; }
    bool IsStatic() const { return m_static; }
    void SetStatic(bool on) { m_static = on; }

    // Stops (or restarts) contacts between this box and another one.
    void IgnoreContactsWith(const BoxCollider2D& other, bool ignore = true);
    bool IgnoresContactsWith(const BoxCollider2D& other) const;

    // The box in world space as of now.
    Rect WorldBounds() const;
    bool IsTouching(const BoxCollider2D& other) const;
    std::size_t ContactCount() const;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 m_size {};
    Vec2 m_offset {};
    bool m_isTrigger = true;
    bool m_static = false;
    std::vector<ObjectId> m_ignored;
};

} // namespace tessivo
