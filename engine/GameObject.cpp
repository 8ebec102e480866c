/*
 * Maintains the tree of objects and passes changes of active state on to their components. Moving
 * an object takes its owning pointer out of one sibling list, a parent's or the scene's roots, and
 * puts it into another. Attach, SetActive and SetParent can all end in OnEnable; the component's
 * m_enabledCalled flag pairs that call with OnDisable. Destroy only marks the subtree and queues
 * it with the scene.
 */
#include "engine/GameObject.h"

#include "core/Log.h"
#include "engine/Scene.h"

#include <algorithm>

namespace tessivo {

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene)
    , m_name(std::move(name))
{
    ++m_scene->m_objectCount;
}

GameObject::~GameObject()
{
    // Children first, then our components, newest first.
    m_children.clear();
    // Popping one by one fixes the order, which clear() would not guarantee.
    while (!m_components.empty())
        m_components.pop_back();
    --m_scene->m_objectCount;
}

// Owner and scene are set before Awake so that it can use them. Awake runs even on an inactive
// object; OnEnable has to wait until the object is active.
void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c.m_owner = this;
    c.m_scene = m_scene;
    m_components.push_back(std::move(component));
    m_scene->Register(c);
    c.m_awake = true;
    c.Awake();
    // Awake may have changed any of these, or toggled the object and so already enabled this
    // component; hence the check of m_enabledCalled.
    if (m_activeInHierarchy && c.m_enabled && !c.m_destroying && !c.m_enabledCalled) {
        c.m_enabledCalled = true;
        c.OnEnable();
        m_scene->QueueStart(c);
    }
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive)
{
    const bool now = parentActive && m_activeSelf;
    // Children depend only on this combined state, so the subtree needs no visit when it stays the
    // same. Under an inactive parent, SetActive(true) changes m_activeSelf and stops here.
    if (now == m_activeInHierarchy)
        return;
    m_activeInHierarchy = now;
    if (now) {
        // Loops by index because a callback may add components and reallocate the vector.
        // Rereading m_activeInHierarchy each time stops further enabling once an OnEnable has
        // deactivated the object.
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            Component& c = *m_components[i];
            if (c.m_enabled && !c.m_destroying && !c.m_enabledCalled && m_activeInHierarchy) {
                // Set before the callback, so a nested state change cannot call OnEnable a second
                // time.
                c.m_enabledCalled = true;
                c.OnEnable();
                m_scene->QueueStart(c);
            }
        }
    } else {
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            Component& c = *m_components[i];
            m_scene->StopRoutines(c, nullptr);
            if (c.m_enabledCalled) {
                c.m_enabledCalled = false;
                c.OnDisable();
            }
        }
    }
    // A callback above may have changed our state again; children follow what we are now.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->UpdateActiveInHierarchy(m_activeInHierarchy);
}

// Hands ownership to the caller: dropping the result destroys the whole subtree. Returns null,
// with the parent unchanged, when the object is not in its sibling list.
std::unique_ptr<GameObject> GameObject::Detach()
{
    auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    if (it == siblings.end())
        return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* parent, int siblingIndex)
{
    // A cycle would cut the subtree off from the scene's roots and leave its objects owning each
    // other.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        Log::Error("cannot parent ", m_name, " under its own subtree");
        return;
    }
    if (parent == m_parent && siblingIndex < 0 && parent) {
        SetSiblingIndex(-1);
        return;
    }
    auto self = Detach();
    if (!self)
        return;
    auto& siblings = parent ? parent->m_children : m_scene->m_roots;
    // The index counts the siblings left after Detach: moving A to 1 in A, B, C gives B, A, C. An
    // index past the end means last.
    const auto at = siblingIndex < 0 || siblingIndex > static_cast<int>(siblings.size()) ? siblings.end() : siblings.begin() + siblingIndex;
    siblings.insert(at, std::move(self));
    m_parent = parent;
    // Runs after m_parent is set, so callbacks already see the new place in the tree.
    UpdateActiveInHierarchy(parent ? parent->m_activeInHierarchy : true);
}

int GameObject::SiblingIndex() const
{
    const auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    const int current = SiblingIndex();
    if (current < 0)
        return;
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    if (index < 0 || index > static_cast<int>(siblings.size()))
        index = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + index, std::move(self));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const
{
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        if (p == &ancestor)
            return true;
    return false;
}

GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
        // Empty steps are skipped, so "/A//B" equals "A/B" and an empty path yields this object.
        if (step.empty())
            continue;
        const GameObject* next = nullptr;
        // Takes the first match and never backtracks: with two children named A, "A/B" fails if
        // only the second has a B.
        for (auto& child : node->m_children)
            if (child->m_name == step && !child->m_destroying) {
                next = child.get();
                break;
            }
        if (!next)
            return nullptr;
        node = next;
    }
    return const_cast<GameObject*>(node);
}

GameObject* GameObject::FindInDescendants(std::string_view name, bool includeInactive)
{
    if (!includeInactive && !m_activeInHierarchy)
        return nullptr;
    if (m_name == name && !m_destroying)
        return this;
    for (auto& child : m_children)
        if (auto* found = child->FindInDescendants(name, includeInactive))
            return found;
    return nullptr;
}

std::string GameObject::Path() const
{
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

void GameObject::MarkDestroying()
{
    m_destroying = true;
    for (auto& child : m_children)
        child->MarkDestroying();
}

void GameObject::Destroy()
{
    if (m_destroying)
        return;
    // Marking at once makes the name lookups skip the whole subtree while it still exists, and
    // makes a repeated Destroy return early.
    MarkDestroying();
    m_scene->QueueDestroy(*this);
}

} // namespace tessivo
