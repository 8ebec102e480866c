/*
 * Turns XML templates into GameObject trees in three steps: ParseRoot and Convert make a tree of
 * TemplateNode, Resolver merges includes and styles into it, and BuildTree creates the objects and
 * components. LoadAt does the first two and keeps the result in a Cache tied to the root of
 * Resources, so a template already loaded only has to be built. Resolver and LoadAt call each
 * other for nested includes, passing a depth that ends loops. Cached trees are const and shared,
 * so merging works on copies.
 */
#include "engine/ui/Templates.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>

namespace tessivo {

namespace {

constexpr const char* kStylesResource = "styles";
// This is also what ends a loop. A template is cached only once it is resolved, so one that
// includes itself is loaded again at depths 1, 2 and so on, until the include met at depth 16
// fails.
constexpr int kMaxIncludeDepth = 16;

// Copies the pugi nodes into a tree that owns its strings, since the document is gone once
// ParseRoot returns. The text must be the one that was parsed, because the offsets count into it.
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

std::optional<TemplateNode> ParseRoot(const std::string& xml, const std::string& sourceName, const char* rootElement)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        // The offset is capped at the text's size so that the count stays inside the string.
        const auto line = std::count(xml.begin(), xml.begin() + std::min<std::ptrdiff_t>(result.offset, std::ptrdiff_t(xml.size())), '\n') + 1;
        Log::Error("template ", sourceName, ":", line, ": ", result.description());
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != rootElement) {
        Log::Error("template ", sourceName, ": the root element must be <", rootElement, ">, not <", root.name(), ">");
        return std::nullopt;
    }
    return Convert(root, sourceName, xml);
}

// Parsed and resolved trees, and the styles, of the resources in use.
struct Cache {
    std::string root;
    std::map<std::string, std::shared_ptr<const TemplateNode>> templates;
    std::optional<std::map<std::string, TemplateNode>> styles;
};

// One cache serves the whole process. A different resource root replaces it entirely, which ends
// references into it, such as the map Styles() returns; trees held by shared_ptr live on with
// their holders.
Cache& CacheFor(const Resources& resources)
{
    static Cache cache;
    if (cache.root != resources.Root())
        cache = Cache { resources.Root(), {}, std::nullopt };
    return cache;
}

const std::map<std::string, TemplateNode>& Styles()
{
    Resources& resources = Locator::Get<Resources>();
    Cache& cache = CacheFor(resources);
    if (cache.styles)
        return *cache.styles;
    // Set before the file is read, so a missing or broken styles file leaves an empty map and is
    // not read again for this root.
    cache.styles.emplace();
    auto text = resources.Exists(kStylesResource) ? resources.LoadText(kStylesResource) : nullptr;
    if (!text)
        return *cache.styles;
    if (auto root = ParseRoot(*text, "styles.xml", "Styles"))
        for (TemplateNode& style : root->children) {
            if (style.element != "Style" || !style.Has("name") || !style.Has("class")) {
                Log::Warning("template ", style.source, ": a style is <Style name=\"..\" class=\"..\" .../>; skipped");
                continue;
            }
            // Where a name is repeated, the last style wins.
            const std::string name = style.String("name");
            cache.styles->insert_or_assign(name, std::move(style));
        }
    return *cache.styles;
}

// Replaces the value in place or appends it, so an override never leaves two attributes of one
// name.
void SetAttribute(TemplateNode& node, const std::string& name, const std::string& value)
{
    for (auto& [k, v] : node.attributes)
        if (k == name) {
            v = value;
            return;
        }
    node.attributes.emplace_back(name, value);
}

// Without objectName the first child of that element matches, whatever its name. The pointer leads
// into node.children, so adding a child there can invalidate it.
TemplateNode* FirstChild(TemplateNode& node, const std::string& element, const std::string* objectName = nullptr)
{
    for (TemplateNode& c : node.children)
        if (c.element == element && (!objectName || c.String("name") == *objectName))
            return &c;
    return nullptr;
}

// Declared ahead because Resolver calls it and it creates a Resolver in turn.
std::shared_ptr<const TemplateNode> LoadAt(const std::string& name, int depth);
GameObject* BuildTree(const TemplateNode& root, Scene& scene, GameObject* parent, const std::string& name);

// Expands includes and styles. A missing or looping include fails the
// template; a missing style is logged and the element keeps its own values.
class Resolver {
public:
    // Once false it stays false, so each tree needs its own Resolver. Callers must check it,
    // because Object returns a tree even after a failure.
    bool ok = true;

    // An <Object> and everything under it, its include merged in.
    TemplateNode Object(const TemplateNode& node, int depth)
    {
        if (!node.Has("include"))
            return Children(node, depth);
        const std::string name = node.String("include");
        if (depth >= kMaxIncludeDepth) {
            Log::Error("template ", node.source, ": includes nest too deep at \"", name, "\" (do they loop?)");
            ok = false;
            return Children(node, depth);
        }
        // The depth counts includes, not tree levels: objects nested in one file all pass on the
        // same number.
        auto included = LoadAt(name, depth + 1);
        if (!included) {
            Log::Error("template ", node.source, ": cannot include \"", name, "\"");
            ok = false;
            return Children(node, depth);
        }
        // A copy, since the loaded tree is shared through the cache. Its own includes and styles
        // are already resolved, so only the overriding side still needs that.
        TemplateNode merged = *included;
        Merge(merged, node, depth);
        return merged;
    }

private:
    TemplateNode Children(const TemplateNode& node, int depth)
    {
        TemplateNode out = node;
        for (TemplateNode& c : out.children)
            c = Element(c, depth);
        return out;
    }

    TemplateNode Element(const TemplateNode& node, int depth)
    {
        if (node.element == "Object")
            return Object(node, depth);
        // Left as it is: its Portrait and Landscape children are read by BuildInto and take no
        // style.
        if (node.element == "Orientation")
            return node;
        return Styled(node);
    }

    // A component element with its style's attributes under its own.
    TemplateNode Styled(const TemplateNode& node)
    {
        const std::string* style = node.Find("style");
        if (!style)
            return node;
        const auto& styles = Styles();
        auto it = styles.find(*style);
        // A style counts only for the element its class names, so a Text style asked for by an
        // Image is treated as unknown.
        if (it == styles.end() || it->second.String("class") != node.element) {
            Log::Warning("template ", node.source, ": no ", node.element, " style named \"", *style, "\"");
            TemplateNode out = node;
            // The reference is dropped so that it does not reach the component's Apply as if it
            // were a property.
            std::erase_if(out.attributes, [](const auto& a) { return a.first == "style"; });
            return out;
        }
        TemplateNode out = node;
        // The style's values go in first and the element's own over them. A style with fontSize 40
        // and wrap false, on an element with fontSize 30, gives 30 and false. The children remain
        // the element's own.
        out.attributes.clear();
        for (const auto& [k, v] : it->second.attributes)
            if (k != "name" && k != "class")
                out.attributes.emplace_back(k, v);
        for (const auto& [k, v] : node.attributes)
            if (k != "style")
                SetAttribute(out, k, v);
        return out;
    }

    // The overriding element's attributes and children over the included tree:
    // an <Object> of a name the tree has merges into it, a component of a class
    // it has sets its attributes (and replaces its items), the rest is added.
    void Merge(TemplateNode& into, const TemplateNode& over, int depth)
    {
        for (const auto& [k, v] : over.attributes)
            if (k != "include")
                SetAttribute(into, k, v);
        for (const TemplateNode& child : over.children) {
            if (child.element == "Object") {
                const std::string name = child.String("name");
                // An object with an include of its own is never matched by name: it is resolved
                // and added as a new child.
                TemplateNode* target = child.Has("include") ? nullptr : FirstChild(into, "Object", &name);
                if (target)
                    Merge(*target, child, depth);
                else
                    into.children.push_back(Object(child, depth));
            } else if (TemplateNode* target = FirstChild(into, child.element)) {
                // Replaced whole, so a Portrait or Landscape missing from the override is not kept
                // from the included one.
                if (child.element == "Orientation") {
                    *target = child;
                    continue;
                }
                // A style named here goes under this element's own values, over the included ones.
                for (const auto& [k, v] : Styled(child).attributes)
                    SetAttribute(*target, k, v);
                // An override without items keeps the included ones.
                if (!child.children.empty())
                    target->children = child.children;
            } else {
                into.children.push_back(Element(child, depth));
            }
        }
    }
};

// Adds what the node describes to an object that already exists, then does the same for its
// children. Anything unknown is logged and skipped, so the rest is still built; the result says
// whether everything was understood.
bool BuildInto(const TemplateNode& node, GameObject& object)
{
    bool clean = true;
    // The name and active attributes are accepted here but applied by the caller, which creates
    // the object.
    for (const auto& [attribute, value] : node.attributes)
        if (attribute != "name" && attribute != "active" && attribute != "tag" && attribute != "layer") {
            Log::Warning("template ", node.source, ": <Object> has no attribute \"", attribute, "\"; skipped");
            clean = false;
        }
    object.SetTag(node.String("tag", object.Tag()));
    object.SetLayer(node.Int("layer", object.Layer()));
    RectOf(object); // every object of a screen template lives in the UI
    for (const TemplateNode& child : node.children) {
        if (child.element == "Object") {
            GameObject* o = object.GetScene().CreateObject(child.String("name", "GameObject"), &object);
            o->SetActive(child.Bool("active", true));
            // The call stands before "&& clean" so that an earlier problem does not short-circuit
            // it and leave the child empty. The same order matters for Apply below.
            clean = BuildInto(child, *o) && clean;
        } else if (child.element == "Orientation") {
            auto* layout = object.AddComponent<OrientationLayout>();
            if (const TemplateNode* p = child.Child("Portrait"))
                layout->portrait = OrientationLayout::Read(*p);
            if (const TemplateNode* l = child.Child("Landscape"))
                layout->landscape = OrientationLayout::Read(*l);
        } else if (const ComponentClass* type = ComponentRegistry::Find(child.element)) {
            clean = type->Apply(*type->add(object), child) && clean;
        } else {
            Log::Warning("template ", child.source, ": unknown component <", child.element, "> on ", object.Name(), "; skipped");
            clean = false;
        }
    }
    return clean;
}

std::shared_ptr<const TemplateNode> LoadAt(const std::string& name, int depth)
{
    Resources& resources = Locator::Get<Resources>();
    Cache& cache = CacheFor(resources);
    if (auto it = cache.templates.find(name); it != cache.templates.end())
        return it->second;
    auto text = resources.Exists(Templates::ResourceName(name)) ? resources.LoadText(Templates::ResourceName(name)) : nullptr;
    if (!text) {
        Log::Warning("template \"", name, "\" not found");
        return nullptr;
    }
    auto parsed = Templates::Parse(*text, name + ".xml");
    if (!parsed)
        return nullptr;
    Resolver resolver;
    // Carries on the includer's depth; starting from 0 here would let a loop run without end.
    TemplateNode resolved = resolver.Object(*parsed, depth);
    if (!resolver.ok)
        return nullptr; // said why already; asked again, it says so again
    // Nested includes may have added entries to the same map by now, which does not disturb it: a
    // std::map keeps its other elements in place on insertion.
    auto shared = std::make_shared<const TemplateNode>(std::move(resolved));
    cache.templates.emplace(name, shared);
    return shared;
}

// A given name wins over the root's own, and "GameObject" is the last resort. The result of
// BuildInto is not used, so a tree with skipped parts is still returned.
GameObject* BuildTree(const TemplateNode& root, Scene& scene, GameObject* parent, const std::string& name)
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

} // namespace

std::optional<TemplateNode> Templates::Parse(const std::string& xml, const std::string& sourceName)
{
    return ParseRoot(xml, sourceName, "Object");
}

// Starts a new include count at 0. The result belongs to the caller and is not cached, though the
// templates it includes are.
std::optional<TemplateNode> Templates::Resolve(const TemplateNode& root)
{
    Resolver resolver;
    TemplateNode resolved = resolver.Object(root, 0);
    if (!resolver.ok)
        return std::nullopt;
    return resolved;
}

std::shared_ptr<const TemplateNode> Templates::Load(const std::string& name) { return LoadAt(name, 0); }

// Styles are forgotten too. Trees already handed out stay valid for as long as their holders keep
// them.
void Templates::ClearCache() { CacheFor(Locator::Get<Resources>()) = Cache { Locator::Get<Resources>().Root(), {}, std::nullopt }; }

GameObject* Templates::Build(const TemplateNode& root, Scene& scene, GameObject* parent, const std::string& name)
{
    auto tree = Resolve(root);
    return tree ? BuildTree(*tree, scene, parent, name) : nullptr;
}

namespace {
// An object stretched over its parent exactly, shown, the same in both orientations.
bool Fills(const TemplateNode& object)
{
    // An Orientation child rules the object out even if its rect fills the parent as written.
    if (!object.Bool("active", true) || object.Child("Orientation"))
        return false;
    const TemplateNode* rect = object.Child("RectTransform");
    if (!rect)
        return false;
    const std::pair<const char*, Vec2> wanted[] = { { "anchorMin", { 0, 0 } }, { "anchorMax", { 1, 1 } }, { "sizeDelta", { 0, 0 } },
                                                    { "anchoredPosition", { 0, 0 } } };
    // Apart from pivot, only the four attributes above may appear, each with exactly its wanted
    // value; any other attribute means the object does not count as filling.
    for (const auto& [attribute, value] : rect->attributes) {
        if (attribute == "pivot")
            continue;
        const auto it = std::find_if(std::begin(wanted), std::end(wanted), [&](const auto& w) { return attribute == w.first; });
        if (it == std::end(wanted) || !(rect->Vector2(attribute) == it->second))
            return false;
    }
    // The anchoredPosition may be left out, but these three must be written: a missing one is not
    // taken as stretched.
    return rect->Has("anchorMin") && rect->Has("anchorMax") && rect->Has("sizeDelta");
}

void CollectFilling(const TemplateNode& object, std::vector<std::string>& out)
{
    if (!Fills(object))
        return;
    // A missing type counts as Simple and a missing preserveAspect as false, so a bare image with
    // a sprite is collected.
    if (const TemplateNode* image = object.Child("Image"); image && image->Has("sprite") && image->String("type", "Simple") == "Simple"
                                                       && !image->Bool("preserveAspect", false))
        out.push_back(image->String("sprite"));
    // The search ends at an object that does not fill its parent, so a stretched child below it is
    // not found. A parent's sprite comes before those of its children.
    for (const TemplateNode& child : object.children)
        if (child.element == "Object")
            CollectFilling(child, out);
}
} // namespace

std::vector<std::string> Templates::FillingSprites(const std::string& name)
{
    std::vector<std::string> out;
    // Works on the resolved tree, so values from includes and styles count. A template that fails
    // to load gives an empty list.
    if (auto root = Load(name))
        CollectFilling(*root, out);
    return out;
}

bool Templates::Exists(const std::string& name) { return Locator::Get<Resources>().Exists(ResourceName(name)); }

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent, Scene* scene)
{
    // An explicit scene comes first, then the parent's, then the one registered with the Locator.
    if (!scene)
        scene = parent ? &parent->GetScene() : Locator::Find<Scene>();
    if (!scene) {
        Log::Error("template ", name, ": no scene to build it in");
        return nullptr;
    }
    auto root = Load(name);
    // Passing the name makes the object carry the template's name rather than the one its root
    // element states.
    return root ? BuildTree(*root, *scene, parent, name) : nullptr;
}

} // namespace tessivo
