/*
 * Enters a box in its scene's Contacts while it is enabled and works out the world rectangle it
 * covers. Touch queries go to the same Contacts object, while pairs to be ignored are kept on the
 * boxes themselves, by object id.
 */
#include "engine/ui/BoxCollider2D.h"

#include "engine/GameObject.h"
#include "engine/ui/Contacts.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace tessivo {

void BoxCollider2D::OnEnable() { Contacts::For(GetScene()).Add(*this); }
void BoxCollider2D::OnDisable()
{
    // Contacts may be absent here, and then there is nothing to leave.
    if (Contacts* c = Contacts::Find(GetScene()))
        c->Remove(*this);
}

void BoxCollider2D::IgnoreContactsWith(const BoxCollider2D& other, bool ignore)
{
    auto it = std::find(m_ignored.begin(), m_ignored.end(), other.Id());
    if (ignore && it == m_ignored.end())
        m_ignored.push_back(other.Id());
    else if (!ignore && it != m_ignored.end())
        m_ignored.erase(it);
    // One side's entry is enough to ignore a pair, as IgnoresContactsWith looks in both lists.
    // Restarting contacts therefore has to clear both, or an entry made from the other box would
    // keep them off.
    if (!ignore) {
        auto& theirs = const_cast<BoxCollider2D&>(other).m_ignored;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), Id()), theirs.end());
    }
}

bool BoxCollider2D::IgnoresContactsWith(const BoxCollider2D& other) const
{
    return std::find(m_ignored.begin(), m_ignored.end(), other.Id()) != m_ignored.end()
        || std::find(other.m_ignored.begin(), other.m_ignored.end(), Id()) != other.m_ignored.end();
}

Rect BoxCollider2D::WorldBounds() const
{
    auto* rt = Owner().GetComponent<RectTransform>();
    // Without a RectTransform the box is centred on the offset, with no transform applied.
    if (!rt) {
        const Vec2 size = m_size;
        return { m_offset.x - size.x / 2, m_offset.y - size.y / 2, size.x, size.y };
    }
    const Rect r = rt->GetRect();
    // One positive side is enough for the own size to be used whole: (10, 0) gives a box of zero
    // height, not the rect's height.
    const Vec2 size = (m_size.x > 0 || m_size.y > 0) ? m_size : r.Size();
    const Vec2 c = r.Center() + m_offset;
    const Affine2D m = rt->LocalToWorld();
    // All four corners are transformed and then enclosed, so a rotated box reports the upright
    // rectangle around it: a 2 by 2 square turned 45 degrees comes out about 2.83 on each side.
    const Vec2 corners[4] = { m.Apply({ c.x - size.x / 2, c.y - size.y / 2 }), m.Apply({ c.x - size.x / 2, c.y + size.y / 2 }),
                              m.Apply({ c.x + size.x / 2, c.y + size.y / 2 }), m.Apply({ c.x + size.x / 2, c.y - size.y / 2 }) };
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = { std::min(lo.x, p.x), std::min(lo.y, p.y) };
        hi = { std::max(hi.x, p.x), std::max(hi.y, p.y) };
    }
    return { lo.x, lo.y, hi.x - lo.x, hi.y - lo.y };
}

bool BoxCollider2D::IsTouching(const BoxCollider2D& other) const
{
    Contacts* c = Contacts::Find(GetScene());
    return c && c->Touching(*this, other);
}

std::size_t BoxCollider2D::ContactCount() const
{
    Contacts* c = Contacts::Find(GetScene());
    return c ? c->ContactCount(*this) : 0;
}

const PropertyTable& BoxCollider2D::Properties()
{
    using P = PropertyOf<BoxCollider2D>;
    using B = BoxCollider2D;
    static const PropertyTable table {
        P::Value("size", &B::Size, &B::SetSize),
        P::Value("offset", &B::Offset, &B::SetOffset),
        P::Value("isTrigger", &B::IsTrigger, &B::SetIsTrigger),
        P::Value("static", &B::IsStatic, &B::SetStatic),
    };
    return table;
}

} // namespace tessivo
