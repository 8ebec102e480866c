#include "engine/ui/Templates.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"

#include <pugixml.hpp>

#include <algorithm>

namespace tessivo {

namespace {

TemplateNode Convert(const pugi::xml_node& xml, const std::string& sourceName, const std::string& text)
{
    TemplateNode node;
    node.element = xml.name();
    const auto offset = std::size_t(xml.offset_debug());
    const auto line = offset < text.size() ? std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n') + 1 : 0;
    node.source = sourceName + ":" + std::to_string(line);
    for (const auto& a : xml.attributes())
        node.attributes.emplace_back(a.name(), a.value());
    for (const auto& c : xml.children())
        if (c.type() == pugi::node_element)
            node.children.push_back(Convert(c, sourceName, text));
    return node;
}

void BuildInto(const TemplateNode& node, GameObject& object)
{
    object.SetTag(node.String("tag", object.Tag()));
    object.SetLayer(node.Int("layer", object.Layer()));
    RectOf(object); // every object of a screen template lives in the UI
    for (const TemplateNode& child : node.children) {
        if (child.element == "Object") {
            GameObject* o = object.GetScene().CreateObject(child.String("name", "GameObject"), &object);
            o->SetActive(child.Bool("active", true));
            BuildInto(child, *o);
        } else if (child.element == "Orientation") {
            auto* layout = object.AddComponent<OrientationLayout>();
            if (const TemplateNode* p = child.Child("Portrait"))
                layout->portrait = OrientationLayout::Read(*p);
            if (const TemplateNode* l = child.Child("Landscape"))
                layout->landscape = OrientationLayout::Read(*l);
        } else if (!ComponentRegistry::Has(child.element)) {
            Log::Warning("template ", child.source, ": unknown component <", child.element, "> on ", object.Name(), "; skipped");
        } else {
            ComponentRegistry::Create(child.element, object, child);
        }
    }
}

} // namespace

std::optional<TemplateNode> Templates::Parse(const std::string& xml, const std::string& sourceName)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        const auto line = std::count(xml.begin(), xml.begin() + std::min<std::ptrdiff_t>(result.offset, std::ptrdiff_t(xml.size())), '\n') + 1;
        Log::Error("template ", sourceName, ":", line, ": ", result.description());
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "Object") {
        Log::Error("template ", sourceName, ": the root element must be <Object>, not <", root.name(), ">");
        return std::nullopt;
    }
    return Convert(root, sourceName, xml);
}

GameObject* Templates::Build(const TemplateNode& root, Scene& scene, GameObject* parent, const std::string& name)
{
    // Built inactive, so no OnEnable runs before the whole tree and its final
    // name and parent are in place.
    GameObject* object = scene.CreateObject(name.empty() ? root.String("name", "GameObject") : name);
    object->SetActive(false);
    BuildInto(root, *object);
    if (parent)
        object->SetParent(parent);
    object->SetActive(root.Bool("active", true));
    return object;
}

bool Templates::Exists(const std::string& name) { return Locator::Get<Resources>().Exists(ResourceName(name)); }

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent, Scene* scene)
{
    if (!scene)
        scene = parent ? &parent->GetScene() : Locator::Find<Scene>();
    if (!scene) {
        Log::Error("template ", name, ": no scene to build it in");
        return nullptr;
    }
    auto text = Locator::Get<Resources>().LoadText(ResourceName(name));
    if (!text) {
        Log::Warning("template \"", name, "\" not found");
        return nullptr;
    }
    auto root = Parse(*text, name + ".xml");
    if (!root)
        return nullptr;
    return Build(*root, *scene, parent, name);
}

// Orientation sets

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
