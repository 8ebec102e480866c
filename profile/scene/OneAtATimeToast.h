#pragma once

#include "core/Event.h"
#include "core/Handle.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

// A toast that shows one at a time: one made while a live one of its kind is
// showing removes its own root at once. It slides its panel in from above,
// and when the template's animation (the Animator on its object) ends it
// removes its root after RemoveDelay. T is the toast's own class.
template <typename T>
class OneAtATimeToast : public Component {
public:
    static T* Instance()
    {
        T* live = Locator::Find<T>();
        return live && !live->IsDestroying() ? live : nullptr;
    }

    void OnComplete()
    {
        if (RemoveDelay <= 0)
            return Root().Destroy();
        Invoke("RemoveRoot", RemoveDelay, [this] { Root().Destroy(); });
    }

    float RemoveDelay = 0.1f;
    float SlideDistance = 260;

protected:
    void Awake() override
    {
        if (Instance() && Instance() != this) {
            Root().Destroy();
            return;
        }
        Locator::Provide<T>(static_cast<T*>(this));
    }

    void OnEnable() override
    {
        if (Animator* animator = Owner().template GetComponent<Animator>())
            m_connections.Add(animator->OnStateEnd, [this](const std::string&) { OnComplete(); });
        Slide();
    }
    void OnDisable() override { m_connections.Clear(); }

    // The object the store spawned: toasts keep their component on a child of it (shared/Toast).
    GameObject& Root() const { return Owner().Parent() ? *Owner().Parent() : Owner(); }

    static Property PanelProperty() { return PropertyOf<T>::Path("panel", static_cast<Link<RectTransform> T::*>(&OneAtATimeToast::m_panel)); }

private:
    void Slide()
    {
        RectTransform* panel = m_panel.Get(Owner());
        if (!panel)
            return;
        const Vec2 rest = panel->AnchoredPosition();
        panel->SetAnchoredPosition(rest + Vec2 { 0, SlideDistance });
        TweenTo(*panel, "anchoredPosition", rest, 0.35f).SetEase(Ease::OutBack);
        TweenTo(*panel, "anchoredPosition", rest + Vec2 { 0, SlideDistance }, 0.3f).SetEase(Ease::InBack).SetDelay(2.2f);
    }

    Link<RectTransform> m_panel;
    Connections m_connections;
};

} // namespace tessivo
