/*
 * Switches an object between two sets of template values when the orientation changes. Read splits
 * a template node into rect attributes, an optional active flag and component nodes; Apply writes
 * one set to the owner. Awake registers the layout in a shared list, which SetLandscape walks,
 * while OnEnable applies the orientation stored in s_landscape.
 */
#include "engine/ui/OrientationLayout.h"

#include "core/Log.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

OrientationLayout::Values OrientationLayout::Read(const TemplateNode& node)
{
    Values v;
    v.rect = node;
    v.rect.element = "RectTransform";
    v.rect.children.clear();
    // The flag is kept apart in v.active, which stays unset if the node doesn't name it, so Apply
    // then leaves the object's state alone.
    std::erase_if(v.rect.attributes, [](const auto& a) { return a.first == "active"; });
    if (node.Has("active"))
        v.active = node.Bool("active", true);
    v.components = node.children;
    return v;
}

std::vector<Ref<OrientationLayout>>& OrientationLayout::Live()
{
    static std::vector<Ref<OrientationLayout>> live;
    return live;
}

void OrientationLayout::Apply(bool landscapeSet)
{
    const Values& v = landscapeSet ? landscape : portrait;
    if (!v.rect.attributes.empty())
        ComponentRegistry::Find("RectTransform")->Apply(RectOf(Owner()), v.rect);
    for (const TemplateNode& c : v.components) {
        const ComponentClass* type = ComponentRegistry::Find(c.element);
        Component* target = type ? type->On(Owner()) : nullptr;
        if (target)
            type->Apply(*target, c);
        else
            Log::Warning("template ", c.source, ": cannot apply <", c.element, "> to ", Owner().Name());
    }
    // Last, so the values are in place before the object is switched.
    if (v.active)
        Owner().SetActive(*v.active);
}

void OrientationLayout::SetLandscape(bool landscape)
{
    // Stored first, so a layout enabled during the loop applies the new set.
    s_landscape = landscape;
    auto live = Live(); // a layout may switch objects off, or on, as it goes
    for (auto& ref : live)
        if (OrientationLayout* l = ref.Get(); l && l->Enabled() && !l->IsDestroying())
            l->Apply(landscape);
}

void OrientationLayout::Awake()
{
    auto& live = Live();
    // Destroyed layouts are dropped here, when the next one registers.
    live.erase(std::remove_if(live.begin(), live.end(), [](const Ref<OrientationLayout>& r) { return !r; }), live.end());
    live.push_back(this);
}

void OrientationLayout::OnEnable() { Apply(s_landscape); }

void OrientationLayout::OnDisable()
{
    // Kept in the list while its object is off, so a set that switches the
    // object back on can still reach it; only destruction removes it.
}

Component* OrientationLayout::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<OrientationLayout>();
    c->portrait = portrait;
    c->landscape = landscape;
    c->SetEnabled(Enabled());
    return c;
}

} // namespace tessivo
