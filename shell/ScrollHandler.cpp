/*
 * Chooses at the start of each drag whether this view or its ancestors get it, and keeps that
 * choice until the drag ends.
 */
#include "shell/ScrollHandler.h"

#include <cmath>

namespace tessivo {

void ScrollHandler::OnInitializePotentialDrag(PointerEventData& e)
{
    // Both sides are prepared, since the direction is not known before the drag begins.
    DoForParents<IInitializePotentialDragHandler>([&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    ScrollRect::OnInitializePotentialDrag(e);
}

void ScrollHandler::OnBeginDrag(PointerEventData& e)
{
    const float dx = std::fabs(e.delta.x), dy = std::fabs(e.delta.y);
    // With vertical scrolling only, a delta of (8, 3) goes to the ancestors and (3, 8) stays here;
    // equal amounts stay too.
    routeToParent = (!Horizontal() && dx > dy) || (!Vertical() && dx < dy);
    if (routeToParent)
        DoForParents<IBeginDragHandler>([&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    else
        ScrollRect::OnBeginDrag(e);
}

void ScrollHandler::OnDrag(PointerEventData& e)
{
    if (routeToParent)
        DoForParents<IDragHandler>([&](IDragHandler& h) { h.OnDrag(e); });
    else
        ScrollRect::OnDrag(e);
}

void ScrollHandler::OnEndDrag(PointerEventData& e)
{
    if (routeToParent)
        DoForParents<IEndDragHandler>([&](IEndDragHandler& h) { h.OnEndDrag(e); });
    else
        ScrollRect::OnEndDrag(e);
    // Cleared last, because the delivery above still reads it.
    routeToParent = false;
}

const PropertyTable& ScrollHandler::Properties() { return ScrollRect::Properties(); }

} // namespace tessivo
