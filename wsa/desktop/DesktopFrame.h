#pragma once

#include "core/Math.h"
#include "engine/Component.h"
#include "core/Handle.h"

#include <cstdint>

namespace tessivo {

class Canvas;
class Scene;

// A window wider than the landscape layout shows the screens in a centred
// area of the layout's shape (the screens' canvas keeps to it), and this
// frame, a canvas of its own behind them, fills the rest with the side
// panels of the template "scene/DesktopFrame". At 16:9 or narrower, and in
// portrait, the screens have the whole window and the panels are hidden.
class DesktopFrame final : public Component {
public:
    // The landscape layout's reference, 1136 by 640.
    static constexpr float kAreaAspect = 1136.f / 640.f;
    // Up to 16:9 the screens take the whole window: their own layouts fit it.
    static constexpr float kWideFrom = 16.f / 9.f;
    // The panels' buttons are laid out this wide and shrink to a narrower side.
    static constexpr float kContentWidth = 220;

    // Narrows the screens' canvas and puts the frame behind it.
    static DesktopFrame* Open(Scene& scene, Canvas& screens);

    bool Shown() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Layout();

    Ref<Canvas> m_screens;
    Rect m_laidOut { -1, -1, -1, -1 };
    float m_laidOutScale = -1;
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo
