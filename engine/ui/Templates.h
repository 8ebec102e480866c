#pragma once

#include "engine/TemplateNode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class GameObject;
class Scene;

// Screen templates: data/templates/NAME.xml, an object tree with its
// RectTransform values, widgets and components by class name. An <Object>
// may include another template (include="shared/Popup") and override what it
// needs; a component may take a named style from data/styles.xml
// (<Text style="Title"/>). See engine/ui/README.md.
class Templates {
public:
    // Builds the template's tree under parent (none: a scene root), inactive,
    // names and parents it, then activates it if its root says so. A missing or
    // broken template logs a line and returns null.
    static GameObject* Instantiate(const std::string& name, GameObject* parent, Scene* scene = nullptr);
    static bool Exists(const std::string& name);

    // The template with its includes and styles resolved. Read and parsed once
    // for the resources in use, then shared; none (and a log line) when it is
    // missing or broken.
    static std::shared_ptr<const TemplateNode> Load(const std::string& name);
    // Forgets the resolved trees (the text the resources keep is theirs to release).
    static void ClearCache();

    // Parses template text into its root <Object> node; none (and a log line) when broken.
    static std::optional<TemplateNode> Parse(const std::string& xml, const std::string& sourceName);
    // Resolves the includes and styles of a parsed tree; none when an include is missing or loops.
    static std::optional<TemplateNode> Resolve(const TemplateNode& root);
    // Builds a tree; the same rules as Instantiate.
    static GameObject* Build(const TemplateNode& root, Scene& scene, GameObject* parent, const std::string& name = {});

    // The sprites of the template's plain images that cover its root exactly, stretched over it on every level:
    // they are drawn at the size of whatever the root fills (a backdrop at the window's size).
    static std::vector<std::string> FillingSprites(const std::string& name);

    static std::string ResourceName(const std::string& name) { return "templates/" + name; }
};

} // namespace tessivo
