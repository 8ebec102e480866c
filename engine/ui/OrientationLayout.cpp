#include "engine/ui/OrientationLayout.h"

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

OrientationLayout::Values OrientationLayout::Read(const TemplateNode& node)
{
    Values v;
    const auto vec2 = [&](const char* key, std::optional<Vec2>& out) {
        if (node.Has(key))
            out = node.Vector2(key);
    };
    vec2("anchorMin", v.anchorMin);
    vec2("anchorMax", v.anchorMax);
    vec2("pivot", v.pivot);
    vec2("anchoredPosition", v.anchoredPosition);
    vec2("sizeDelta", v.sizeDelta);
    vec2("offsetMin", v.offsetMin);
    vec2("offsetMax", v.offsetMax);
    if (node.Has("scale"))
        v.scale = node.Vector3("scale", { 1, 1, 1 });
    if (node.Has("rotation"))
        v.rotation = node.Float("rotation");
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
    RectTransform& rt = RectOf(Owner());
    if (v.anchorMin)
        rt.SetAnchorMin(*v.anchorMin);
    if (v.anchorMax)
        rt.SetAnchorMax(*v.anchorMax);
    if (v.pivot)
        rt.SetPivot(*v.pivot);
    if (v.sizeDelta)
        rt.SetSizeDelta(*v.sizeDelta);
    if (v.anchoredPosition)
        rt.SetAnchoredPosition(*v.anchoredPosition);
    if (v.offsetMin)
        rt.SetOffsetMin(*v.offsetMin);
    if (v.offsetMax)
        rt.SetOffsetMax(*v.offsetMax);
    if (v.scale)
        rt.SetLocalScale(*v.scale);
    if (v.rotation)
        rt.SetRotation(*v.rotation);
    for (const TemplateNode& c : v.components)
        if (!ComponentRegistry::Configure(c.element, Owner(), c))
            Log::Warning("template ", c.source, ": cannot apply <", c.element, "> to ", Owner().Name());
    if (v.active)
        Owner().SetActive(*v.active);
}

void OrientationLayout::SetLandscape(bool landscape)
{
    s_landscape = landscape;
    auto live = Live(); // a layout may switch objects off, or on, as it goes
    for (auto& ref : live)
        if (OrientationLayout* l = ref.Get(); l && l->Enabled() && !l->IsDestroying())
            l->Apply(landscape);
}

void OrientationLayout::Awake()
{
    auto& live = Live();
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
