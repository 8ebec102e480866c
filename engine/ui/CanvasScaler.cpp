/*
 * Turns a screen size in pixels into the scale factor that a root canvas divides by, either a
 * constant or a fit to the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/GameObject.h"

#include <cmath>

namespace tessivo {

float CanvasScaler::ScaleFactorFor(Vec2 screen) const
{
    if (m_mode == Mode::ConstantPixelSize)
        return m_constantScale > 0 ? m_constantScale : 1;
    // The logarithms below need positive ratios; a size of zero gives a plain scale of 1.
    if (m_reference.x <= 0 || m_reference.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    // Blend in log space, so a match of 0.5 is the geometric middle of the two fits.
    const float logWidth = std::log2(screen.x / m_reference.x);
    const float logHeight = std::log2(screen.y / m_reference.y);
    // For a 720 by 1280 reference, a 1440 by 1280 screen gives logarithms 1 and 0. Match 0 yields
    // scale 2, match 1 yields 1 and match 0.5 about 1.41.
    return std::pow(2.f, Lerp(logWidth, logHeight, m_match));
}

const PropertyTable& CanvasScaler::Properties()
{
    using P = PropertyOf<CanvasScaler>;
    using S = CanvasScaler;
    static const PropertyTable table {
        P::Value("referenceResolution", &S::ReferenceResolution, &S::SetReferenceResolution),
        P::Value("match", &S::MatchWidthOrHeight, &S::SetMatchWidthOrHeight),
        P::Choice("mode", &S::ScaleMode, &S::SetScaleMode, { "ConstantPixelSize", "ScaleWithScreenSize" }),
        P::Value("scale", &S::ConstantScale, &S::SetConstantScale),
    };
    return table;
}

} // namespace tessivo
