/*
 * Places the tip panel by the tip's number and the screen's orientation. The tip comes from the
 * HelpInfoPopup above it in the hierarchy. Placement runs on enable, on orientation events while
 * enabled, and when the popup calls it after setting a tip.
 */
#include "gameplay/screen/HelpInfoPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/screen/HelpInfoPopup.h"

namespace tessivo {

// The panel's place for each tip: pivot and anchors, anchored position, and in some rows
// its size, its scale and the hand's mirroring.
const PropertyTable& HelpInfoPanel::Properties()
{
    static const PropertyTable table {};
    return table;
}

void HelpInfoPanel::OnEnable()
{
    m_connections.Add(OrientationDetector::OnOrientationChanged, [this](ScreenOrientation o) { OnOrientationChanged(o); });
    const OrientationDetector* detector = OrientationDetector::Instance();
    OnOrientationChanged(detector ? detector->currentOrientation : ScreenOrientation::Portrait);
}

void HelpInfoPanel::OnDisable() { m_connections.Clear(); }

void HelpInfoPanel::OnOrientationChanged(ScreenOrientation currentOrientation)
{
    HelpInfoPopup* popup = Owner().GetComponentInParent<HelpInfoPopup>();
    if (!popup)
        return;
    const int n = popup->currentHelpNo;
    // The popup's number starts at -1, so a placement on enable, before the tip is set, changes
    // nothing; the popup calls again once it knows the tip.
    if (n < 0 || n >= HelpInfoPopup::LevelUpTip)
        return; // the level-up panel keeps its place
    RectTransform& rect = RectOf(Owner());
    // Pivot and both anchors share one point, and the position is the offset from it: { 0.5, 1 }
    // with { 0, -140 } hangs the panel 140 units below the middle of its parent's top edge.
    auto place = [&rect](Vec2 anchor, Vec2 position) {
        rect.SetPivot(anchor);
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(position);
    };
    // A scale of -1 in x flips the hand left to right; 1 shows it as drawn.
    auto mirrorHand = [popup](float x) {
        if (GameObject* hand = popup->HandContent())
            RectOf(*hand).SetLocalScale({ x, 1, 1 });
    };
    if (currentOrientation == ScreenOrientation::Portrait) {
        if (n == 0) {
            place({ 0.5f, 0 }, { 0, 350 });
            rect.SetLocalScale({ 1, 1, 1 });
        } else if (n <= 4) {
            place({ 0.5f, 0 }, { 0, 300 });
            mirrorHand(n == HelpInfoPopup::BombTip ? -1.0f : 1.0f);
        } else {
            place({ 0.5f, 1 }, { 0, -140 });
        }
        return;
    }
    if (n == 0) {
        place({ 1, 0 }, { -100, 300 });
        rect.SetSizeDelta({ 622, 142 });
        rect.SetLocalScale({ 1.2f, 1.2f, 1 });
        mirrorHand(-1);
    } else if (n <= 4) {
        place({ 0.5f, 0 }, { -100, 30 });
        rect.SetSizeDelta({ 622, 142 });
        rect.SetLocalScale({ 0.9f, 0.9f, 1 });
        mirrorHand(-1);
    } else {
        place({ 0.5f, 1 }, { -140, -120 });
    }
}

} // namespace tessivo
