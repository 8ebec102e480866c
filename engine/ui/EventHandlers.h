#pragma once

#include "engine/GameObject.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace tessivo {

class BoxCollider2D;

// Components implement the events they want. A pointer event goes to the first
// object from the hit object up its parents that has an enabled handler of that
// kind, and to every such handler on that object.
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };

// Overlap contacts between BoxCollider2D, told to components on both objects.
class IContactHandler {
public:
    virtual ~IContactHandler() = default;
    virtual void OnContactEnter(BoxCollider2D& other) = 0;
    virtual void OnContactExit(BoxCollider2D& other) = 0;
};

namespace EventHandlers {

// The enabled handlers of kind T on one object, in component order.
template <typename T>
std::vector<T*> On(const GameObject& object)
{
    std::vector<T*> out;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c && !c->IsDestroying() && c->IsActiveAndEnabled())
            if (auto* t = ComponentCast<T>(c))
                out.push_back(t);
    }
    return out;
}

// The first object from start up its parents with a handler of kind T.
template <typename T>
GameObject* Find(GameObject* start)
{
    for (GameObject* o = start; o; o = o->Parent())
        if (!On<T>(*o).empty())
            return o;
    return nullptr;
}

// Calls fn on every handler of kind T on the object; false when it had none.
template <typename T, typename F>
bool Execute(GameObject* object, F&& fn)
{
    if (!object)
        return false;
    auto handlers = On<T>(*object);
    for (T* h : handlers)
        fn(*h);
    return !handlers.empty();
}

// Execute on the first object up the chain that handles T; returns it.
template <typename T, typename F>
GameObject* ExecuteHierarchy(GameObject* start, F&& fn)
{
    GameObject* target = Find<T>(start);
    Execute<T>(target, fn);
    return target;
}

// Every handler of kind T on every ancestor of the object (parent first, up to
// the root), in each ancestor's component order: nested scroll views hand a
// cross-axis drag to whatever is above them this way.
template <typename T, typename F>
void ForAncestors(const GameObject& object, F&& fn)
{
    for (GameObject* o = object.Parent(); o; o = o->Parent())
        for (T* h : On<T>(*o))
            fn(*h);
}

} // namespace EventHandlers

} // namespace tessivo
