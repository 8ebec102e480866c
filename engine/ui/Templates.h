#pragma once

#include "engine/ui/TemplateNode.h"

#include <optional>
#include <string>

namespace tessivo {

class GameObject;
class Resources;
class Scene;

// Screen templates: data/templates/NAME.xml, an object tree with its
// RectTransform values, widgets and components by class name.
class Templates {
public:
    // Builds the template's tree under parent (none: a scene root), inactive,
    // names and parents it, then activates it if its root says so. A missing or
    // broken template logs a line and returns null.
    static GameObject* Instantiate(const std::string& name, GameObject* parent, Scene* scene = nullptr);
    static bool Exists(const std::string& name);

    // Parses template text into its root <Object> node; none (and a log line) when broken.
    static std::optional<TemplateNode> Parse(const std::string& xml, const std::string& sourceName);
    // Builds a parsed tree; the same rules as Instantiate.
    static GameObject* Build(const TemplateNode& root, Scene& scene, GameObject* parent, const std::string& name = {});

    static std::string ResourceName(const std::string& name) { return "templates/" + name; }
};

} // namespace tessivo
