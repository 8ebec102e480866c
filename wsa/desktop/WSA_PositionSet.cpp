/*
 * Moves a rectangle to its wide-window layout in one pass. Enabling only caches the rectangle;
 * SetValueAfterDelay first destroys the layout components that compete for it, then writes
 * anchors, offsets, pivot, position, size and scale in that fixed order, skipping what is switched
 * off. Only the position also depends on stored settings, through the ads-removed value. Nothing
 * here puts the destroyed components back, so the change is one-way for the object.
 */
#include "wsa/desktop/WSA_PositionSet.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shell/layout/CustomAnchorSetter.h"
#include "shell/layout/UIPopup.h"
#include "shell/layout/UIPopup_Position.h"
#include "shell/layout/UIPopup_Size.h"

namespace tessivo {

namespace {
// Does nothing when the component is absent, so an object may carry any mix of the four layout
// types.
template <typename T>
void RemoveFrom(GameObject& object)
{
    if (T* c = object.GetComponent<T>())
        c->Destroy();
}
} // namespace

void WSA_PositionSet::OnEnable() { currentRect = &RectOf(Owner()); }

void WSA_PositionSet::SetValueAfterDelay()
{
    // The orientation's own layout would put its values back at the next turn.
    RemoveFrom<CustomAnchorSetter>(Owner());
    RemoveFrom<UIPopup>(Owner());
    RemoveFrom<UIPopup_Position>(Owner());
    RemoveFrom<UIPopup_Size>(Owner());
    // currentRect stays null until the first enable; the lookup covers a call made before that.
    RectTransform& rect = currentRect ? *currentRect : RectOf(Owner());
    if (doUpdateAnchor) {
        rect.SetAnchorMax(Anchor_max_L);
        rect.SetAnchorMin(Anchor_min_L);
    }
    if (doUpdateOffset) {
        rect.SetOffsetMax(offsetMax_L);
        rect.SetOffsetMin(offsetMin_L);
    }
    if (doUpdatePivot)
        rect.SetPivot(Pivot_L);
    if (doUpdatePosition) {
        const Settings* stored = Locator::Find<Settings>();
        // Missing settings count as ads not removed, and only a stored 1 counts as removed. With 1
        // stored and doUpdateAfterInappPosition on, AfterInappPosition_L is used; with 1 stored
        // but that switch off, Position_L still applies.
        const bool adsRemoved = stored && stored->Get(setting::RemoveAds) == 1;
        rect.SetAnchoredPosition(adsRemoved && doUpdateAfterInappPosition ? AfterInappPosition_L : Position_L);
    }
    if (doUpdateSizeDelta)
        rect.SetSizeDelta(size_L);
    if (doScaleObject)
        rect.SetLocalScale(setScale);
}

const PropertyTable& WSA_PositionSet::Properties()
{
    using P = PropertyOf<WSA_PositionSet>;
    static const PropertyTable table {
        P::Field("doUpdateAnchor", &WSA_PositionSet::doUpdateAnchor),
        P::Field("Anchor_min_L", &WSA_PositionSet::Anchor_min_L),
        P::Field("Anchor_max_L", &WSA_PositionSet::Anchor_max_L),
        P::Field("doUpdatePivot", &WSA_PositionSet::doUpdatePivot),
        P::Field("Pivot_L", &WSA_PositionSet::Pivot_L),
        P::Field("doUpdatePosition", &WSA_PositionSet::doUpdatePosition),
        P::Field("Position_L", &WSA_PositionSet::Position_L),
        P::Field("doUpdateAfterInappPosition", &WSA_PositionSet::doUpdateAfterInappPosition),
        P::Field("AfterInappPosition_L", &WSA_PositionSet::AfterInappPosition_L),
        P::Field("doUpdateSizeDelta", &WSA_PositionSet::doUpdateSizeDelta),
        P::Field("size_L", &WSA_PositionSet::size_L),
        P::Field("doUpdateOffset", &WSA_PositionSet::doUpdateOffset),
        P::Field("offsetMax_L", &WSA_PositionSet::offsetMax_L),
        P::Field("offsetMin_L", &WSA_PositionSet::offsetMin_L),
        P::Field("doScaleObject", &WSA_PositionSet::doScaleObject),
        P::Field("setScale", &WSA_PositionSet::setScale),
        P::Field("setDelay", &WSA_PositionSet::setDelay),
    };
    return table;
}

} // namespace tessivo
