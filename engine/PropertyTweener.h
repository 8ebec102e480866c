#pragma once

#include "core/Handle.h"
#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/TweenerValue.h"

namespace tessivo {

// Moves one declared property of a component (a float, Vec2, Vec3 or colour)
// from the value it has when the tween starts to an end value. The component
// is held by id: once it is gone the tween is over and writes nothing.
template <typename T>
class PropertyTweener final : public Tweener {
public:
    PropertyTweener(Component& target, const Property& property, T end)
        : m_target(&target), m_property(&property), m_from(end), m_to(end) {}

    bool Alive() const override
    {
        const Component* c = m_target.Get();
        return c && !c->IsDestroying();
    }

    void Begin() override
    {
        if (Component* c = m_target.Get())
            m_from = std::get<T>(m_property->get(*c));
    }

    void Apply(float progress) override
    {
        Component* c = m_target.Get();
        if (!c)
            return;
        // The ends are written as given, not recomputed, so a tween lands exactly.
        m_property->set(*c, progress == 1 ? m_to : progress == 0 ? m_from : TweenMix(m_from, m_to, progress));
    }

    float Distance() const override { return TweenSpan(m_from, m_to); }

private:
    Ref<Component> m_target;
    const Property* m_property;
    T m_from;
    T m_to;
};

} // namespace tessivo
