/*
 * Keeps a square as large as one side of its parent, re-applying the size on a short series of
 * timers after each orientation change. Awake caches both rectangles, which the two sizing methods
 * read again on every timer.
 */
#include "shell/layout/UIBackground.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

void UIBackground::Awake()
{
    rect = &RectOf(Owner());
    if (GameObject* parent = Owner().Parent())
        parent_rect = &RectOf(*parent);
    SetPortraitSize();
}

void UIBackground::OnDisable()
{
    OrientationFollower::OnDisable();
    CancelInvoke(); // it stays at the last size applied
}

void UIBackground::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    // Drops sizings still queued from an earlier turn, which would otherwise mix with the new
    // ones.
    CancelInvoke();
    const bool landscape = IsLandscape(orientation);
    // Delays are i * 0.15: 0, 0.15, 0.3, 0.45 and 0.6 s.
    for (int i = 0; i < kSizings; ++i) {
        if (landscape)
            Invoke("SetLandscapeSize", i * kSizingStep, [this] { SetLandscapeSize(); });
        else
            Invoke("SetPortraitSize", i * kSizingStep, [this] { SetPortraitSize(); });
    }
}

void UIBackground::SetPortraitSize()
{
    RectTransform* own = rect.Get();
    const RectTransform* parent = parent_rect.Get();
    if (!own || !parent)
        return;
    const float h = parent->Size().y;
    own->SetSizeDelta({ h, h });
    own->SetAnchoredPosition({ 0, 0 });
}

void UIBackground::SetLandscapeSize()
{
    RectTransform* own = rect.Get();
    const RectTransform* parent = parent_rect.Get();
    // The orientation is checked again when the timer fires, so a landscape sizing does nothing
    // once the detector no longer reports landscape.
    if (!own || !parent || !IsLandscape(CurrentOrientation()))
        return;
    const float w = parent->Size().x;
    own->SetAnchoredPosition({ 0, -100 });
    own->SetSizeDelta({ w, w });
}

const PropertyTable& UIBackground::Properties()
{
    static const PropertyTable none; // its values come from its parent and the screen
    return none;
}

} // namespace tessivo
