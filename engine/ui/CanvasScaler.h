#pragma once

#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"

namespace tessivo {

// How a root canvas turns screen pixels into canvas units.
class CanvasScaler final : public Component {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };

    Mode ScaleMode() const { return m_mode; }
    void SetScaleMode(Mode mode) { m_mode = mode; }
    Vec2 ReferenceResolution() const { return m_reference; }
    void SetReferenceResolution(Vec2 r) { m_reference = r; }
    // 0 fits the reference width, 1 the reference height, between blends them.
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float m) { m_match = Clamp01(m); }
    float ConstantScale() const { return m_constantScale; }
    void SetConstantScale(float s) { m_constantScale = s; }

    float ScaleFactorFor(Vec2 screen) const;

    static const PropertyTable& Properties();

private:
    Mode m_mode = Mode::ScaleWithScreenSize;
    Vec2 m_reference { 720, 1280 };
    float m_match = 0;
    float m_constantScale = 1;
};

} // namespace tessivo
