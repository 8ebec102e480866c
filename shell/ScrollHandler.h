#pragma once

#include "engine/Property.h"
#include "engine/ui/ScrollRect.h"

namespace tessivo {

// The scroll view for a list inside another scroll view: a drag that starts
// mostly along an axis this view does not scroll belongs, to its end, to the
// views above it, so the outer one moves as if the list were not there.
class ScrollHandler : public ScrollRect {
public:
    bool routeToParent = false;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // Every handler of kind T on every ancestor, parent first.
    template <typename T, typename F>
    void DoForParents(F&& action) const
    {
        EventHandlers::ForAncestors<T>(Owner(), action);
    }

    static const PropertyTable& Properties();
};

} // namespace tessivo
