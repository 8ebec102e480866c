#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"

namespace tessivo {

Component* CanvasGroup::CloneTo(GameObject& target) const
{
    auto* c = target.AddComponent<CanvasGroup>();
    c->m_alpha = m_alpha;
    c->m_interactable = m_interactable;
    c->m_blocksRaycasts = m_blocksRaycasts;
    c->m_ignoreParentGroups = m_ignoreParentGroups;
    c->SetEnabled(Enabled());
    return c;
}

GroupState GroupStateOf(const GameObject& object)
{
    GroupState state;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled())
            continue;
        state.alpha *= g->Alpha();
        state.interactable = state.interactable && g->Interactable();
        state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
        if (g->IgnoreParentGroups())
            break;
    }
    return state;
}

} // namespace tessivo
