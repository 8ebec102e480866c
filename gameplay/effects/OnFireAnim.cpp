/*
 * While enabled, it listens to the Animator on its own object and, when the state named in
 * resetOnStateEnd ends, deactivates the listed objects and zeroes their anchored positions.
 * OnDisable drops the subscription.
 */
#include "gameplay/effects/OnFireAnim.h"

#include "engine/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

void OnFireAnim::OnEnable()
{
    if (auto* animator = Owner().GetComponent<Animator>())
        m_connections.Add(animator->OnStateEnd, [this](const std::string& state) {
            if (state == resetOnStateEnd)
                ResetObjects();
        });
}

void OnFireAnim::OnDisable() { m_connections.Clear(); }

void OnFireAnim::ResetObjects()
{
    // A link that resolves to nothing is skipped, and a piece without a RectTransform is still
    // switched off.
    for (Link<GameObject>& link : objects)
        if (GameObject* piece = link.Get(Owner())) {
            piece->SetActive(false);
            if (auto* rect = piece->GetComponent<RectTransform>())
                rect->SetAnchoredPosition({ 0, 0 });
        }
}

const PropertyTable& OnFireAnim::Properties()
{
    using P = PropertyOf<OnFireAnim>;
    static const PropertyTable table { P::PathList("piece", &OnFireAnim::objects),
                                       P::Field("resetOnStateEnd", &OnFireAnim::resetOnStateEnd) };
    return table;
}

} // namespace tessivo
