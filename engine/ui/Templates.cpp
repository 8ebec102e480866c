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

} // namespace tessivo
