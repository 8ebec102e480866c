/*
 * Declares the tree node that owns its children and components, along with the typed component
 * lookups. AddComponent builds a component and passes it to Attach, which wires it up and runs its
 * first callbacks. The lookups walk the same component lists, leave out components being
 * destroyed, and go down through the children or up through m_parent. Pointers they return are not
 * owning.
 */
#pragma once

#include "core/Handle.h"
#include "engine/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessivo {

class Scene;

// A node of the scene tree: a name, an active flag, ordered children and components.
// Parents own their children; the scene owns the roots.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool ActiveSelf() const { return m_activeSelf; }
    // The stored combination of this object's own flag and its parent's combined state;
    // UpdateActiveInHierarchy keeps it current.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    GameObject* Parent() const { return m_parent; }
    // Moves the object under another parent (none: the scene root) at the given
    // sibling index (-1: last).
    void SetParent(GameObject* parent, int siblingIndex = -1);
    std::size_t ChildCount() const { return m_children.size(); }
    GameObject* Child(std::size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }
    // -1 when the object is not in its sibling list.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const GameObject& ancestor) const;

    // "Child/Grandchild" below this object; none when a step is missing.
    GameObject* Find(std::string_view path) const;
    // First object of that name in the subtree, this one included, depth first.
    GameObject* FindInDescendants(std::string_view name, bool includeInactive = true);
    // "Root/Child/Grandchild" from the scene root.
    std::string Path() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    // The earliest added match wins. Neither the component's enabled flag nor the object's active
    // state is considered.
    template <typename T>
    T* GetComponent() const
    {
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->m_destroying)
                return t;
        return nullptr;
    }

    // Depth first, starting with this object's own components.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& child : m_children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    // Appends to out without clearing it, so results of several calls can be gathered in one
    // vector.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
        // skipped.
        if (!includeInactive && !m_activeInHierarchy)
            return;
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->m_destroying)
                out.push_back(t);
        for (auto& child : m_children)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }

    // Starts at this object, then climbs to the root; inactive ancestors count too.
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }

    // Counts components being destroyed as well, unlike GetComponent, so a loop over ComponentAt
    // has to check for them where it matters.
    std::size_t ComponentCount() const { return m_components.size(); }
    Component* ComponentAt(std::size_t i) const { return i < m_components.size() ? m_components[i].get() : nullptr; }

    // Frees the object and its subtree at the end of the frame.
    void Destroy();
    bool IsDestroying() const override { return m_destroying; }

    Scene& GetScene() const { return *m_scene; }

private:
    friend class Scene;
    friend class Component;

    // Private, so that only this class and its friends can create objects.
    GameObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    std::unique_ptr<GameObject> Detach();
    void MarkDestroying();

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    // Starts true as for an active root; SetParent corrects it when the object goes under an
    // inactive parent.
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
    // Not owning; null for an object at the scene root.
    GameObject* m_parent = nullptr;
    // Held by pointer so that objects keep their address when the list grows or is reordered.
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

// Awake, and OnEnable on an active object, have already run when this returns, so values set
// through the result come too late for them. Constructor arguments arrive in time.
template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

} // namespace tessivo
