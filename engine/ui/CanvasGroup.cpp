/*
 * Works out how the canvas groups on an object and above it combine into one alpha and two flags.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"

namespace tessivo {

GroupState GroupStateOf(const GameObject& object)
{
    GroupState state;
    // Starts at the object itself. Two nested groups of alpha 0.5 give 0.25, and one group with a
    // flag off turns it off for everything below.
    for (const GameObject* o = &object; o; o = o->Parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled())
            continue;
        state.alpha *= g->Alpha();
        state.interactable = state.interactable && g->Interactable();
        state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
        // The group's own values are already in; only those above it are left out. A disabled
        // group was skipped earlier, so it does not stop the walk.
        if (g->IgnoreParentGroups())
            break;
    }
    return state;
}

const PropertyTable& CanvasGroup::Properties()
{
    using P = PropertyOf<CanvasGroup>;
    using G = CanvasGroup;
    static const PropertyTable table {
        P::Value("alpha", &G::Alpha, &G::SetAlpha),
        P::Value("interactable", &G::Interactable, &G::SetInteractable),
        P::Value("blocksRaycasts", &G::BlocksRaycasts, &G::SetBlocksRaycasts),
        P::Value("ignoreParentGroups", &G::IgnoreParentGroups, &G::SetIgnoreParentGroups),
    };
    return table;
}

} // namespace tessivo
