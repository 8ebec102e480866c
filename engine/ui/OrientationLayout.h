#pragma once

#include "engine/Component.h"
#include "engine/TemplateNode.h"

#include <optional>
#include <string>
#include <vector>

namespace tessivo {

// The portrait and the landscape set of values for one object, from its
// template: RectTransform properties, the active flag, and properties of other
// components on the object, all set through the classes' property tables.
// The orientation code calls SetLandscape on every change; each layout also
// applies the current orientation when it is enabled.
class OrientationLayout final : public Component {
public:
    struct Values {
        TemplateNode rect;                    // RectTransform attributes
        std::optional<bool> active;
        std::vector<TemplateNode> components; // <Text fontSize="40"/> and the like
    };

    Values portrait;
    Values landscape;

    void Apply(bool landscapeSet);

    static bool Landscape() { return s_landscape; }
    static void SetLandscape(bool landscape);

    // The values a node lists (attributes as above, component elements as children).
    static Values Read(const TemplateNode& node);

    Component* CloneTo(GameObject& target) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline bool s_landscape = false;
    static std::vector<Ref<OrientationLayout>>& Live();
};

} // namespace tessivo
