/*
 * Switches the object's scale between the one it started with and a multiple of it. The first
 * enable records both scales, and the handler then only chooses between them.
 */
#include "shell/layout/UIPopUpScale_Proportion.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

void UIPopUpScale_Proportion::ApplyOnEnable()
{
    // The scale it was made with: taken at the first enable, once its template has set it.
    if (!m_taken) {
        // Taken once because a later enable may find the landscape scale in place: with a
        // multiplier of 0.8, reading again would give 0.64. Later changes to LandscapeMultiplier
        // therefore have no effect.
        m_taken = true;
        originalScale = OwnRect().LocalScale();
        landscapeScale = originalScale * LandscapeMultiplier;
    }
    HandleOnOrientationChanged(CurrentOrientation());
}

void UIPopUpScale_Proportion::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    if (!doUpdateScale || !Decided(orientation))
        return;
    OwnRect().SetLocalScale(orientation == ScreenOrientation::LandscapeLeft ? landscapeScale : originalScale);
}

const PropertyTable& UIPopUpScale_Proportion::Properties()
{
    using P = PropertyOf<UIPopUpScale_Proportion>;
    static const PropertyTable table {
        P::Field("doUpdateScale", &UIPopUpScale_Proportion::doUpdateScale),
        P::Field("LandscapeMultiplier", &UIPopUpScale_Proportion::LandscapeMultiplier),
    };
    return table;
}

} // namespace tessivo
